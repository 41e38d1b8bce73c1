// The key edge words shared by every screen: the last key seen going down and
// how long it has been held. Only one key is remembered, so a second key
// pressed while the first is held reads as new, and then the first does again.
#pragma once

extern int iLastKey;    // pad bit of the last key seen going down, or 0
extern int iKeyRepeat;  // frames the last key has been held, up to 10

extern int iLastMenuKeys;  // the platform's menu keys (Enter, Esc) seen down at the last poll

// A new press of the key (pad bit); polls the keys once.
bool KeyPressed(int bit);
// A new press, or the key still held after the repeat delay: true on the
// frame it goes down, then on the 11th frame after and on every frame after.
bool KeyPressedOrRepeated(int bit);
// The menu keys (platform::MenuKey bits) pressed anew; polls them once, so
// a screen asks once a frame.
int MenuKeysPressed();

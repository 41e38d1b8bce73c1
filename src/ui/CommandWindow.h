// Every command menu of one owner (the play controller, the macro list),
// one of them shown at a time. The look of all menus comes from
// data/コマンドウィンドウ.ini, the menus themselves from the owner's command
// file, whose lines read key=id,text: one menu per key, lines in file order.
// A menu only reports the identifier chosen; acting on it is the owner's job.
#pragma once

#include <map>
#include <string>

#include "ui/CommandList.h"

class 初期化ファイル;

class CommandWindow {
public:
    CommandWindow() = default;
    // pCurrent points into mapLists: a copy would point into the original.
    CommandWindow(const CommandWindow&) = delete;
    CommandWindow& operator=(const CommandWindow&) = delete;

    bool LoadSettings();
    bool Load(const char* file);
    // Makes the menu of key current with its first line selected.
    bool SelectList(const char* key);
    // One frame of the current menu. result (set to 0 by the caller) becomes
    // the chosen identifier, or -1 when the player backs out, or stays 0.
    bool Run(int& result);

    std::map<std::string, CommandList> mapLists;
    CommandList* pCurrent = nullptr;
    CommandLook look;

private:
    bool LoadList(初期化ファイル& file, const std::string& key);
};

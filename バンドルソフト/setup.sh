#!/bin/sh
# Stand-in installer of the partner software offer: installs nothing.
echo "Solarit partner software: there is nothing to install on this system."

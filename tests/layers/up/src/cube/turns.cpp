// A cube file that reaches up into the play room in both spellings.
#include "cube/turns.h"

#include <play/controller.h>

#include <vector>

#include "play/controller.h"

// A play file that uses the rooms below it and the system's headers.
#include "play/controller.h"

#include <cube/turns.h>
#include <sys/stat.h>

#include "cube/turns.h"

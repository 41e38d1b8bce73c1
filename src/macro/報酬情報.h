// One reward line: the trial level and the speed level whose completion
// award a macro, and which one.
#pragma once

struct 報酬情報 {
    int iTrialLevel = 0;
    int iUnused2 = 0;  // columns 2, 4 and 6 are read and kept, not used
    int iSpeedLevel = 0;
    int iUnused4 = 0;
    int iMacroNo = 0;  // 0 or less: no macro
    int iUnused6 = 0;
};

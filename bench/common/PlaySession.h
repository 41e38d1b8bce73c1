// A free-play session for the benchmarks: the game's own data (read from the
// repository), the play sequence's objects and a controller in free play.
#pragma once

#include <filesystem>

#include "app/プレイ.h"
#include "data/フォントリスト.h"
#include "platform/platform.h"
#include "play/操作3.h"

inline 操作3* StartFreePlay() {
    std::filesystem::current_path(SOLARIT_SOURCE_DIR);
    if (platform::Init() == -1 || platform::SelectBackBuffer() == -1) return nullptr;
    if (!フォントリスト::GetInstance()->Load() || !プレイ::GetInstance()->Init()) return nullptr;
    操作3* controller = 操作3::GetInstance();
    return controller->Init(false) ? controller : nullptr;
}

inline void EndFreePlay() {
    プレイ::DeleteInstance();
    フォントリスト::DeleteInstance();
    platform::Shutdown();
}

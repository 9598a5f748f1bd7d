#pragma once

#include "network/ComPortControl.h"

#include <algorithm>

// What an RFC 2217 server's answers to the line settings came to, for a
// test to wait for or check.
inline bool AnySettingDiffers(const ComPortStatus& status)
{
    return std::any_of(status.Settings.begin(), status.Settings.end(),
                       [](const SettingStatus& setting) { return setting.State == AnswerState::Differs; });
}

inline bool AllSettingsConfirmed(const ComPortStatus& status)
{
    return std::all_of(status.Settings.begin(), status.Settings.end(),
                       [](const SettingStatus& setting) { return setting.State == AnswerState::Confirmed; });
}

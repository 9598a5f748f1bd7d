/*
 * Drives the opening of a local device through the steps an implementation provides. Each step's
 * outcome lands in the one PortOpening that is returned, and the first failure ends the sequence.
 * What was reached by then is closed again, while the status keeps telling of the failed step.
 */
#include "serial/DevicePort.h"

#include "serial/DeviceExists.h"
#include "serial/LocalDevice.h"
#include "serial/LineWords.h"
#include "serial/ModemLineControl.h"

#include <exception>

namespace {

// Runs one step of opening: its failure, or its exception, names the step.
template <typename Call>
PortStatus Step(std::string_view name, const Call& call)
{
    PortStatus status;
    try {
        status = call();
    } catch (const std::exception&) {
        status = PortStatus::Exception();
    }
    return status.In(name);
}

} // namespace

bool DevicePort::Exists(const std::string& portName) const
{
    return DeviceExists(LocalDevicePath(portName));
}

PortOpening DevicePort::Open(const ConnectTarget& target)
{
    // The two references below point into this result, so every return hands back the status and
    // settings as they stand at that moment.
    PortOpening opening{{}, LocalDevicePath(target.Port), {}};
    PortStatus& status = opening.Status;
    LineSettings& line = opening.Line;
    status = Step("CreateFile", [&] { return OpenDevice(opening.Path); });
    if (status.Failed())
        return opening;
    const auto configured = [&] {
        status = Step("SetupComm", [&] { return SetupBuffers(InputQueueBytes, OutputQueueBytes); });
        if (status.Failed())
            return false;
        // The settings must be read before the text is applied, since what the text leaves out
        // keeps the value read here.
        status = Step("GetCommState", [&] { return ReadSettings(line); });
        if (status.Failed())
            return false;
        // Our own parser: it has no system error to tell.
        status = Step("BuildCommDCB", [&] { return ApplySettingsText(target.Settings, line) ? PortStatus::Success() : PortStatus::WithoutReason(); });
        if (status.Failed())
            return false;
        status = Step("SetCommState", [&] { return ApplySettings(line); });
        if (status.Failed()) {
            // Only a refusal is followed by reading back; after an exception the device is not
            // asked again.
            if (!status.Threw)
                status.Kept = SettingsKept(line);
            return false;
        }
        status = Step("EscapeCommFunction", [&] { return SetModemLinesAsked(*this, line); });
        if (status.Failed())
            return false;
        status = Step("SetCommTimeouts", [&] { return SetTimeouts(ReadWait); });
        return !status.Failed();
    };
    if (!configured()) {
        try {
            Close();
        } catch (const std::exception&) {
            // Nothing more can be done with a device that will not close.
        }
    }
    return opening;
}

std::string DevicePort::SettingsKept(const LineSettings& asked)
{
    // Starting from a copy of asked means a field that the read leaves alone counts as no
    // difference.
    LineSettings kept = asked;
    try {
        if (ReadSettings(kept).Failed())
            return {};
    } catch (const std::exception&) {
        return {};
    }
    return KeptSettingsWords(asked, kept);
}

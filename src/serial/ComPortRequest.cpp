#include "serial/ComPortRequest.h"

namespace {

std::uint8_t ParityValue(ParityMode parity)
{
    switch (parity) {
    case ParityMode::None:
        return ComPort::ParityNone;
    case ParityMode::Odd:
        return ComPort::ParityOdd;
    case ParityMode::Even:
        return ComPort::ParityEven;
    case ParityMode::Mark:
        return ComPort::ParityMark;
    case ParityMode::Space:
        return ComPort::ParitySpace;
    }
    return ComPort::ParityNone;
}

std::uint8_t StopSizeValue(StopBitsMode stopBits)
{
    switch (stopBits) {
    case StopBitsMode::One:
        return ComPort::StopSizeOne;
    case StopBitsMode::OnePointFive:
        return ComPort::StopSizeOnePointFive;
    case StopBitsMode::Two:
        return ComPort::StopSizeTwo;
    }
    return ComPort::StopSizeOne;
}

std::uint8_t FlowControlValue(FlowControl flow)
{
    switch (flow) {
    case FlowControl::None:
        return ComPort::ControlNoFlowControl;
    case FlowControl::XonXoff:
        return ComPort::ControlXonXoff;
    case FlowControl::RtsCts:
        return ComPort::ControlHardwareFlow;
    }
    return ComPort::ControlNoFlowControl;
}

} // namespace

LineRequest ComPortRequest(const LineSettings& settings)
{
    return {settings.BaudRate, static_cast<std::uint8_t>(settings.DataBits), ParityValue(settings.Parity),
            StopSizeValue(settings.StopBits), FlowControlValue(settings.Flow)};
}

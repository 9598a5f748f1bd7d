/*
 * Translates line settings and modem lines into the values the serial port option uses, looking up
 * parity, stop bits and flow control in arrays indexed by the enum.
 */
#include "serial/ComPortRequest.h"

#include <array>
#include <cstddef>

namespace {

// The option's value for each of our enum's, in the enum's order.
constexpr std::array<std::uint8_t, 5> ParityValues{ComPort::ParityNone, ComPort::ParityOdd, ComPort::ParityEven,
                                                    ComPort::ParityMark, ComPort::ParitySpace};
constexpr std::array<std::uint8_t, 3> StopSizeValues{ComPort::StopSizeOne, ComPort::StopSizeOnePointFive,
                                                      ComPort::StopSizeTwo};
constexpr std::array<std::uint8_t, 3> FlowControlValues{ComPort::ControlNoFlowControl, ComPort::ControlHardwareFlow,
                                                         ComPort::ControlXonXoff};

// The enum's value is itself the index, so the enumerators must count from 0 in the array's order,
// and a new one needs its entry at the same place.
template <std::size_t N, typename Enum>
std::uint8_t ValueOf(const std::array<std::uint8_t, N>& values, Enum value)
{
    return values[static_cast<std::size_t>(value)];
}

} // namespace

LineRequest ComPortRequest(const LineSettings& settings)
{
    // Baud rate and data bits need no table and go through as numbers.
    return {settings.BaudRate, static_cast<std::uint8_t>(settings.DataBits), ValueOf(ParityValues, settings.Parity),
            ValueOf(StopSizeValues, settings.StopBits), ValueOf(FlowControlValues, settings.Flow)};
}

ModemSignal ComPortSignal(ModemLine line)
{
    // Any line other than Dtr gives Rts.
    return line == ModemLine::Dtr ? ModemSignal::Dtr : ModemSignal::Rts;
}

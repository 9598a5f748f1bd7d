#include "terminal/ConnectAnswer.h"

std::optional<ConnectTarget> ParseConnectAnswer(std::string_view answer)
{
    const std::size_t colon = answer.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    ConnectTarget target;
    target.Port = std::string(answer.substr(0, colon));
    target.Settings = "baud=" + std::string(answer.substr(colon + 1)) + " parity=n data=8 stop=1";
    return target;
}

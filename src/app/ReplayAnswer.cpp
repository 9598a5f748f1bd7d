/*
 * Turns a capture's path into an answer that passes the connect check.
 */
#include "app/ReplayAnswer.h"

#include "terminal/ConnectAnswer.h"

#include <filesystem>
#include <system_error>

std::string ReplayAnswer(const std::string& capture)
{
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(capture, error);
    // Without an absolute path the name goes in as given: "run.cap" becomes "run.cap:115200".
    std::string answer = (error ? capture : whole.string()) + ":115200";
    if (FindConnectAnswerFault(answer))
        answer = "replay:115200";
    return answer;
}

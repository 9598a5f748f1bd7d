#pragma once

#include "network/TelnetCodec.h"
#include "network/TelnetProtocol.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Bytes written as numbers, so that a case reads like the wire.
inline std::string Wire(std::initializer_list<int> bytes)
{
    std::string text;
    for (const int byte : bytes)
        text.push_back(static_cast<char>(byte));
    return text;
}

// One COM-PORT-OPTION subnegotiation, its value bytes as given.
inline std::string ComPortSub(int command, std::initializer_list<int> value)
{
    return Wire({Telnet::Iac, Telnet::Sb, Telnet::OptionComPort, command}) + Wire(value) + Wire({Telnet::Iac, Telnet::Se});
}

// What the codec made of some server bytes.
struct FeedResult {
    std::string Data;
    std::string ToServer;
};

inline constexpr std::uint32_t HarnessBaud = 115200;

// A codec opened for a connection, its opening requests put aside.
struct CodecHarness {
    TelnetCodec Codec;
    std::string Opening;

    explicit CodecHarness(const LineRequest& request = {HarnessBaud}) { Codec.Open(request, Opening); }

    FeedResult Feed(std::string_view received)
    {
        FeedResult result;
        Codec.Feed(received, result.Data, result.ToServer);
        return result;
    }

    // Agrees to COM-PORT-OPTION as a server does, and gives what that sent.
    std::string AgreeComPort() { return Feed(Wire({Telnet::Iac, Telnet::Do, Telnet::OptionComPort})).ToServer; }
};

// Names each case of a table by its Name field.
struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const { return info.param.Name; }
};

// A codec after some bytes, and what they gave.
struct FedCodec {
    CodecHarness Harness;
    FeedResult Result;
};

// Feeds received to fresh codecs, each first given `before` as a whole:
// received whole, byte by byte and cut in two at every point. Each must give
// the same data, answers and state; returns the whole's.
FedCodec FeedEverySplit(std::string_view received, std::string_view before = {});

#pragma once

#include "serial/SerialLink.h"
#include "services/AnswerSink.h"

#include <cstddef>
#include <string>
#include <string_view>

// Everything the terminal sends the device leaves through here, in order:
// keys, the answers of the inbound path, the lines of a paste. Bytes wait in
// the transmit buffer until the next Flush; only the graphics size reply
// goes out at once, ahead of them.
class Outbound {
public:
    // Nothing queued while the line is closed is ever sent (every open starts
    // with an empty buffer), so past this size it is dropped at the next
    // flush instead of growing with every paste and local ENQ answer.
    static constexpr std::size_t MaxTxBytesWhileClosed = 64 * 1024;

    explicit Outbound(SerialLink& link) : Link(link), AtOnce(link) {}
    Outbound(const Outbound&) = delete;
    Outbound& operator=(const Outbound&) = delete;

    // Queued behind what waits, for the next Flush.
    void Queue(std::string_view bytes) { TxBuffer.append(bytes); }
    // Typed keys leave at once, behind whatever was queued before them.
    void SendKeys(std::string_view bytes)
    {
        Queue(bytes);
        Flush();
    }

    // The transmit buffer goes to the port whole and is emptied, whatever the
    // write did; while the line is closed it is kept, up to the bound.
    void Flush();
    // What waited is never sent: a new connection starts with nothing queued.
    void Discard() { TxBuffer.clear(); }

    // Whether a Flush would send something.
    bool HasSendable() const { return !TxBuffer.empty() && Link.Connected(); }
    const std::string& Queued() const { return TxBuffer; }

    // Answers that wait for the next Flush (the ACK to ENQ).
    AnswerSink& QueuedAnswers() { return Queuing; }
    // Answers written to the port at once (the graphics size reply); lost
    // when the port does not take them (closed, or a write under way).
    AnswerSink& ImmediateAnswers() { return AtOnce; }

private:
    class QueuingSink final : public AnswerSink {
    public:
        explicit QueuingSink(Outbound& owner) : Owner(owner) {}
        void Answer(std::string_view bytes) override { Owner.Queue(bytes); }

    private:
        Outbound& Owner;
    };
    class PortSink final : public AnswerSink {
    public:
        explicit PortSink(SerialLink& link) : Link(link) {}
        void Answer(std::string_view bytes) override { Link.SerialWrite(bytes); }

    private:
        SerialLink& Link;
    };

    SerialLink& Link;
    std::string TxBuffer;
    QueuingSink Queuing{*this};
    PortSink AtOnce;
};

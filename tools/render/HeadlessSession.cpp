#include "render/HeadlessSession.h"

#include "picture/ScreenPicture.h"
#include "render/ScreenText.h"

#include <system_error>

PortStatus NoSerialPort::NoDevice()
{
    const std::error_code noDevice = std::make_error_code(std::errc::no_such_device);
    return PortStatus::Failure(noDevice.value(), noDevice.message());
}

void HeadlessSession::Feed(std::string_view bytes)
{
    Term.Feed(bytes);
    // The port never opens: a tick drops the answers once they pile up, as
    // for any closed line.
    Term.Tick();
}

QImage HeadlessSession::ScreenImage() const
{
    return RenderScreenImage(Term.Parts().Screen, Term.Parts().Overlay);
}

std::string HeadlessSession::ScreenText() const
{
    return PlainScreenText(Term.Parts().Screen);
}

/*
 * Finds a process's window on an X display and sends synthetic keys and clicks there. The
 * constructor leaves a null handle both when the display cannot be opened and when it lacks the
 * test extension. FocusWindowOf, Send and Click use the handle unchecked, so Connected has to be
 * asked first. FocusWindowOf must also succeed before Click, because it stores the window that
 * click coordinates are relative to.
 */
#include "XTestInput.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <thread>

struct XTestInput::Connection {
    Display* Handle = nullptr;
    Window Focused = 0;
};

namespace {

// The process that says it owns window, or -1.
std::int64_t OwnerOf(Display* display, Window window)
{
    // With True the atom is looked up but not created, so the result is 0 as long as no client has
    // used the name, and the window counts as unowned.
    const Atom property = XInternAtom(display, "_NET_WM_PID", True);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long rest = 0;
    unsigned char* data = nullptr;
    std::int64_t pid = -1;
    if (property != 0
        && XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &items, &rest,
                              &data) == Success
        && data != nullptr) {
        // Xlib hands out format 32 items as longs, which take 8 bytes each on 64-bit systems,
        // hence the read through unsigned long.
        if (items == 1 && format == 32)
            pid = static_cast<std::int64_t>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

// A shown child of the root window (there is no window manager) owned by pid, or 0.
Window ShownWindowOf(Display* display, std::int64_t pid, XWindowAttributes& attributes)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return 0;
    // Stopping at the first match also keeps attributes right: they still describe the window
    // found, whose size the caller uses.
    for (unsigned i = 0; i < count && found == 0; ++i) {
        if (OwnerOf(display, children[i]) == pid && XGetWindowAttributes(display, children[i], &attributes) != 0
            && attributes.map_state == IsViewable)
            found = children[i];
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

} // namespace

XTestInput::XTestInput(const std::string& display) : X(std::make_unique<Connection>())
{
    X->Handle = XOpenDisplay(display.c_str());
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (X->Handle != nullptr && !XTestQueryExtension(X->Handle, &event, &error, &major, &minor)) {
        XCloseDisplay(X->Handle);
        X->Handle = nullptr;
    }
}

XTestInput::~XTestInput()
{
    if (X->Handle != nullptr)
        XCloseDisplay(X->Handle);
}

bool XTestInput::Connected() const { return X->Handle != nullptr; }

bool XTestInput::FocusWindowOf(std::int64_t pid, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < deadline) {
        XWindowAttributes attributes{};
        if (const Window window = ShownWindowOf(X->Handle, pid, attributes)) {
            XWarpPointer(X->Handle, 0, window, 0, 0, 0, 0, attributes.width / 2, attributes.height / 2);
            // The X server refuses the focus to a window that is not viewable, which is why
            // ShownWindowOf insists on IsViewable. The XSync after it waits until the server has
            // handled both requests.
            XSetInputFocus(X->Handle, window, RevertToParent, CurrentTime);
            XSync(X->Handle, False);
            X->Focused = window;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void XTestInput::Send(char key, bool down)
{
    // Latin-1 keysyms equal their character codes. Going through unsigned char keeps 0xE9 at 233,
    // where a signed char would be extended to a huge value.
    const KeyCode code = XKeysymToKeycode(X->Handle, static_cast<KeySym>(static_cast<unsigned char>(key)));
    XTestFakeKeyEvent(X->Handle, code, down ? True : False, CurrentTime);
    XFlush(X->Handle);
}

void XTestInput::Click(int x, int y, int button)
{
    // The pointer must arrive first, since the button events carry no position and act wherever it
    // stands. If Focused were still 0, x and y would be taken as an offset from the current
    // position.
    XWarpPointer(X->Handle, 0, X->Focused, 0, 0, 0, 0, x, y);
    XSync(X->Handle, False);
    XTestFakeButtonEvent(X->Handle, static_cast<unsigned>(button), True, CurrentTime);
    XTestFakeButtonEvent(X->Handle, static_cast<unsigned>(button), False, CurrentTime);
    XFlush(X->Handle);
}

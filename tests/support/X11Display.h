#pragma once

// An X display of the test's own (Xvfb) and a program that owns its clipboard, as an office suite
// does after a copy: it offers its targets and hands each over when asked, a large one in pieces
// (the INCR transfer of the ICCCM), or, silent, never answers.

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

namespace x11_test {

// An Xvfb started on a free display number for as long as the object lives; display() is empty
// where Xvfb is not installed or did not start (why() says which).
class Display {
public:
    Display() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            m_why = QStringLiteral("Xvfb is not installed");
            return;
        }
        // The server takes a display number no other server of the machine holds and writes it
        // on its output once it listens: no two test programs can take the same one.
        m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                              QStringLiteral("64x64x24")});
        QByteArray said;
        QElapsedTimer waited;
        waited.start();
        // Given a minute on a busy machine.
        while (!said.contains('\n') && m_server.state() != QProcess::NotRunning && waited.elapsed() < 60000) {
            m_server.waitForReadyRead(100);
            said += m_server.readAllStandardOutput();
        }
        bool ok = false;
        const int number = said.trimmed().toInt(&ok);
        if (ok && m_server.state() == QProcess::Running)
            m_display = ":" + QByteArray::number(number);
        else
            m_why = QStringLiteral("Xvfb did not start");
    }
    ~Display() {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(10000))
                m_server.kill(), m_server.waitForFinished(5000);
        }
    }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    const QByteArray& display() const { return m_display; }
    const QString& why() const { return m_why; }

private:
    QProcess m_server;
    QByteArray m_display;
    QString m_why;
};

// A program that owns the display's clipboard on a thread of its own until dropped: it offers
// TARGETS and the given targets (by name, with their bytes) and hands each over, in pieces of
// `piece` bytes where it is larger; a silent one never answers. One owner serves a test's
// copies one after another (offer()): an X server without input may refuse the clipboard to a
// second owner taking it at once after the first let it go (its clock stands still).
class ClipboardOwner {
public:
    ClipboardOwner(const QByteArray& display, std::map<std::string, QByteArray> targets, std::size_t piece,
                   bool silent = false)
        : m_silent(silent) {
        m_c = xcb_connect(display.constData(), nullptr);
        if (xcb_connection_has_error(m_c))
            return;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        m_clipboard = atom("CLIPBOARD");
        m_incr = atom("INCR");
        m_targetsAtom = atom("TARGETS");
        offer(std::move(targets), piece);
        xcb_set_selection_owner(m_c, m_window, m_clipboard, XCB_CURRENT_TIME);
        const auto owner = xcb_get_selection_owner_reply(m_c, xcb_get_selection_owner(m_c, m_clipboard), nullptr);
        m_owns = owner && owner->owner == m_window;
        std::free(owner);
        m_thread = std::thread([this] { serve(); });
    }
    ~ClipboardOwner() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        // The window gone before the owner is: the server has let the clipboard go (and noted
        // when) by the time the next owner takes it.
        if (!xcb_connection_has_error(m_c)) {
            xcb_destroy_window(m_c, m_window);
            std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
        }
        xcb_disconnect(m_c);
    }
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    bool owns() const { return m_owns; }
    // Another copy offered from now on, as after the user's next copy in the same program.
    void offer(std::map<std::string, QByteArray> targets, std::size_t piece) {
        std::map<xcb_atom_t, QByteArray> byAtom;
        for (auto& [name, bytes] : targets)
            byAtom[name == "STRING" ? xcb_atom_t{XCB_ATOM_STRING} : atom(name.c_str())] = std::move(bytes);
        const std::lock_guard lock(m_mutex);
        m_byAtom = std::move(byAtom);
        m_piece = piece;
        m_pieces = 0;
    }
    // How many pieces of transfers in pieces were handed over.
    int pieces() const { return m_pieces.load(); }

private:
    struct Transfer {
        xcb_window_t requestor;
        xcb_atom_t property;
        xcb_atom_t type;
        QByteArray bytes;
        qsizetype sent = 0;
        bool ended = false;
    };

    xcb_atom_t atom(const char* name) {
        const auto reply = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return a;
    }

    void notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
        xcb_selection_notify_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_SELECTION_NOTIFY;
        event.time = request.time;
        event.requestor = request.requestor;
        event.selection = request.selection;
        event.target = request.target;
        event.property = property;
        xcb_send_event(m_c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    }

    void answer(const xcb_selection_request_event_t& request) {
        if (m_silent)
            return;
        if (request.target == m_targetsAtom) {
            std::vector<xcb_atom_t> atoms{m_targetsAtom};
            for (const auto& [atom, bytes] : m_byAtom)
                atoms.push_back(atom);
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, XCB_ATOM_ATOM, 32,
                                static_cast<std::uint32_t>(atoms.size()), atoms.data());
            notify(request, request.property);
            return;
        }
        const auto found = m_byAtom.find(request.target);
        if (found == m_byAtom.end()) {
            notify(request, XCB_ATOM_NONE);
            return;
        }
        const QByteArray& bytes = found->second;
        if (static_cast<std::size_t>(bytes.size()) <= m_piece) {
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, request.target, 8,
                                static_cast<std::uint32_t>(bytes.size()), bytes.constData());
            notify(request, request.property);
            return;
        }
        // In pieces: the reader's deletions of the property are heard, each asking for the next.
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_c, request.requestor, XCB_CW_EVENT_MASK, &events);
        const std::uint32_t size = static_cast<std::uint32_t>(bytes.size());
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, m_incr, 32, 1, &size);
        // A transfer to a window of the same number whose end was never heard (its reader gone)
        // gives way to this one.
        std::erase_if(m_transfers, [&request](const Transfer& t) {
            return t.requestor == request.requestor && t.property == request.property;
        });
        m_transfers.push_back({request.requestor, request.property, request.target, bytes});
        notify(request, request.property);
    }

    void next(const xcb_property_notify_event_t& deleted) {
        for (auto t = m_transfers.begin(); t != m_transfers.end(); ++t) {
            if (t->requestor != deleted.window || t->property != deleted.atom)
                continue;
            if (t->ended) {
                m_transfers.erase(t);
                return;
            }
            const qsizetype length = std::min<qsizetype>(static_cast<qsizetype>(m_piece), t->bytes.size() - t->sent);
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, t->requestor, t->property, t->type, 8,
                                static_cast<std::uint32_t>(length), t->bytes.constData() + t->sent);
            t->sent += length;
            t->ended = length == 0;
            if (length > 0)
                ++m_pieces;
            return;
        }
    }

    void serve() {
        while (!m_stop) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_c)) {
                const std::lock_guard lock(m_mutex);
                const int type = event->response_type & 0x7f;
                if (type == XCB_SELECTION_REQUEST)
                    answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
                else if (type == XCB_PROPERTY_NOTIFY &&
                         reinterpret_cast<xcb_property_notify_event_t*>(event)->state == XCB_PROPERTY_DELETE)
                    next(*reinterpret_cast<xcb_property_notify_event_t*>(event));
                std::free(event);
                xcb_flush(m_c);
            }
            if (xcb_connection_has_error(m_c))
                return;
            pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
            poll(&fd, 1, 20);
        }
    }

    std::mutex m_mutex;
    std::map<xcb_atom_t, QByteArray> m_byAtom;
    std::size_t m_piece = 0;
    bool m_silent;
    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE;
    xcb_atom_t m_incr = XCB_ATOM_NONE;
    xcb_atom_t m_targetsAtom = XCB_ATOM_NONE;
    bool m_owns = false;
    std::vector<Transfer> m_transfers;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_pieces{0};
    std::thread m_thread;
};

}  // namespace x11_test

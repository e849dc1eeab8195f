#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringConverter>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <poll.h>
#include <utility>
#include <vector>

#include "platform/widgets/X11Selection.h"

namespace {

// How long one wait for the display lasts before the stop and the silence are looked at again.
constexpr int kШагОжиданияМс = 50;
// The most a property is asked for at once (in bytes; a request counts 32-bit words).
constexpr std::uint32_t kКусокСвойства = 4u << 20;

const QString кНеПрочитан = QStringLiteral("Буфер обмена не прочитан: ");

template <class T>
using Ответ = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
Ответ<T> ответ(T* reply) {
    return Ответ<T>(reply, &std::free);
}

// One reading: the connection, the window that receives the data, and the atoms it names.
class Чтение {
public:
    Чтение(const QByteArray& display, const std::atomic<bool>& stop, int молчаниеМс)
        : m_stop(stop), m_молчание(молчаниеМс) {
        int screen = 0;
        m_c = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screen);
        if (!m_c || xcb_connection_has_error(m_c)) {
            m_отказ = кНеПрочитан + QStringLiteral("нет связи с X-сервером.");
            return;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_c));
        for (int k = 0; k < screen && it.rem; ++k)
            xcb_screen_next(&it);
        if (!it.data) {
            m_отказ = кНеПрочитан + QStringLiteral("нет связи с X-сервером.");
            return;
        }
        m_window = xcb_generate_id(m_c);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, it.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        m_clipboard = атом("CLIPBOARD");
        m_property = атом("TESSERA_CLIPBOARD");
        m_incr = атом("INCR");
        m_targets = атом("TARGETS");
    }
    ~Чтение() {
        if (!m_c)
            return;
        // A round trip before the connection closes: the server has carried out the last deletion
        // of the property (which tells the owner a transfer in pieces is over) by then. A server
        // may drop the requests of a client that leaves, and the owner, not told, would take the
        // next reader's window (which may get this one's number) for this one.
        if (!xcb_connection_has_error(m_c))
            std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
        xcb_disconnect(m_c);
    }
    Чтение(const Чтение&) = delete;
    Чтение& operator=(const Чтение&) = delete;

    bool связь() const { return m_отказ.isEmpty(); }
    const QString& отказ() const { return m_отказ; }
    bool прервано() const { return !m_отказ.isEmpty() || m_stop.load(); }

    xcb_atom_t атом(const char* name) {
        const auto reply = ответ(xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // Whether some program holds the clipboard.
    bool естьВладелец() {
        const auto reply = ответ(xcb_get_selection_owner_reply(m_c, xcb_get_selection_owner(m_c, m_clipboard), nullptr));
        return reply && reply->owner != XCB_WINDOW_NONE;
    }

    // The clipboard's data of the target and its type; nothing where the owner has none of that
    // kind, or the reading was stopped or failed.
    std::optional<std::pair<QByteArray, xcb_atom_t>> данные(xcb_atom_t target) {
        if (прервано() || target == XCB_ATOM_NONE)
            return std::nullopt;
        xcb_delete_property(m_c, m_window, m_property);
        xcb_convert_selection(m_c, m_window, m_clipboard, target, m_property, XCB_CURRENT_TIME);
        xcb_flush(m_c);
        const auto notify = ждать([&](const xcb_generic_event_t* e) {
            const auto* n = reinterpret_cast<const xcb_selection_notify_event_t*>(e);
            return (e->response_type & 0x7f) == XCB_SELECTION_NOTIFY && n->requestor == m_window &&
                   n->selection == m_clipboard;
        });
        if (!notify || reinterpret_cast<const xcb_selection_notify_event_t*>(notify.get())->property == XCB_ATOM_NONE)
            return std::nullopt;
        xcb_atom_t type = XCB_ATOM_NONE;
        std::optional<QByteArray> value = свойство(type);
        if (!value)
            return std::nullopt;
        if (type != m_incr)
            return std::pair{*value, type};
        // In pieces: each is put in the property after the reader deleted the one before, the last
        // one empty.
        QByteArray whole;
        for (;;) {
            const auto piece = ждать([&](const xcb_generic_event_t* e) {
                const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
                return (e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && p->window == m_window &&
                       p->atom == m_property && p->state == XCB_PROPERTY_NEW_VALUE;
            });
            if (!piece)
                return std::nullopt;
            std::optional<QByteArray> part = свойство(type);
            if (!part)
                return std::nullopt;
            if (part->isEmpty())
                return std::pair{whole, type};
            whole += *part;
        }
    }

    // The targets the owner offers.
    std::vector<xcb_atom_t> цели() {
        std::vector<xcb_atom_t> targets;
        const auto data = данные(m_targets);
        if (!data)
            return targets;
        const QByteArray& bytes = data->first;
        for (qsizetype i = 0; i + 4 <= bytes.size(); i += 4) {
            xcb_atom_t atom;
            std::memcpy(&atom, bytes.constData() + i, 4);
            targets.push_back(atom);
        }
        return targets;
    }

private:
    // The property's whole value and type, the property then deleted (which, in a transfer in
    // pieces, asks the owner for the next one).
    std::optional<QByteArray> свойство(xcb_atom_t& type) {
        QByteArray value;
        std::uint32_t offset = 0;
        for (;;) {
            const auto reply = ответ(xcb_get_property_reply(
                m_c, xcb_get_property(m_c, 0, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, offset / 4,
                                      kКусокСвойства / 4),
                nullptr));
            if (!reply) {
                m_отказ = кНеПрочитан + QStringLiteral("X-сервер не отдал данные.");
                return std::nullopt;
            }
            type = reply->type;
            const int length = xcb_get_property_value_length(reply.get());
            value.append(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
            offset += static_cast<std::uint32_t>(length);
            if (reply->bytes_after == 0 || length == 0)
                break;
        }
        xcb_delete_property(m_c, m_window, m_property);
        xcb_flush(m_c);
        return value;
    }

    // The next event that `wanted` takes, others let go; nothing when the reading was stopped, the
    // connection broke, or the owner stayed silent too long.
    template <class Wanted>
    Ответ<xcb_generic_event_t> ждать(const Wanted& wanted) {
        QElapsedTimer silence;
        silence.start();
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_c)) {
                auto held = ответ(event);
                silence.restart();
                if (wanted(event))
                    return held;
            }
            if (xcb_connection_has_error(m_c)) {
                m_отказ = кНеПрочитан + QStringLiteral("связь с X-сервером прервалась.");
                return ответ<xcb_generic_event_t>(nullptr);
            }
            if (m_stop.load())
                return ответ<xcb_generic_event_t>(nullptr);
            if (silence.elapsed() > m_молчание) {
                m_отказ = кНеПрочитан + QStringLiteral("программа, из которой скопированы данные, не передала их за "
                                                       "%1 с.")
                                            .arg((m_молчание + 999) / 1000);
                return ответ<xcb_generic_event_t>(nullptr);
            }
            pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
            poll(&fd, 1, kШагОжиданияМс);
        }
    }

    const std::atomic<bool>& m_stop;
    const int m_молчание;
    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE;
    xcb_atom_t m_property = XCB_ATOM_NONE;
    xcb_atom_t m_incr = XCB_ATOM_NONE;
    xcb_atom_t m_targets = XCB_ATOM_NONE;
    QString m_отказ;
};

// A text as Qt's clipboard reads it: a final nought dropped, UTF-16 by its byte order mark, else
// UTF-8 or, for STRING and TEXT, Latin-1.
QString ТекстЦели(QByteArray bytes, bool latin1) {
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    const auto byte = [&bytes](int i) { return static_cast<unsigned char>(bytes.at(i)); };
    if (bytes.size() > 1 && ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF)))
        return QString(QStringDecoder(QStringConverter::Utf16).decode(bytes));
    return latin1 ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
}

}  // namespace

ClipboardContents X11Selection::прочитать(const QByteArray& display, bool withHtml, const std::atomic<bool>& stop,
                                          int молчаниеМс) {
    ClipboardContents contents;
    Чтение reading(display, stop, молчаниеМс);
    if (!reading.связь() || !reading.естьВладелец()) {
        contents.failure = reading.отказ();
        return contents;
    }
    const std::vector<xcb_atom_t> targets = reading.цели();
    const auto offered = [&targets](xcb_atom_t atom) {
        // An owner that lists no targets is asked for each.
        return atom != XCB_ATOM_NONE && (targets.empty() || std::find(targets.begin(), targets.end(), atom) != targets.end());
    };
    // The text's kinds in Qt's order of preference, Latin-1 last.
    const struct {
        const char* name;
        bool latin1;
    } texts[] = {{"text/plain;charset=utf-8", false}, {"UTF8_STRING", false}, {"text/plain", false},
                 {"STRING", true},                    {"TEXT", true}};
    for (const auto& kind : texts) {
        const xcb_atom_t atom = std::strcmp(kind.name, "STRING") == 0 ? xcb_atom_t{XCB_ATOM_STRING} : reading.атом(kind.name);
        if (!offered(atom))
            continue;
        if (const auto data = reading.данные(atom)) {
            contents.text = ТекстЦели(data->first, kind.latin1);
            break;
        }
    }
    if (withHtml || !contents.text) {
        if (const xcb_atom_t html = reading.атом("text/html"); offered(html))
            if (const auto data = reading.данные(html))
                contents.html = ClipboardHtmlAsUtf8(data->first);
    }
    if (stop.load())
        return {};
    contents.failure = reading.отказ();
    if (!contents.failure.isEmpty())
        return ClipboardContents{std::nullopt, {}, contents.failure};
    return contents;
}

#include <array>
#include <climits>
#include <cmath>
#include <optional>
#include <string_view>

#include "coordimport/DxfReader.h"

#include "app/Globals.h"
#include "app/NumberText.h"
#include "coordimport/CoordinateNumber.h"
#include "coordimport/CoordinateTextFile.h"
#include "coordimport/ImportPointAppend.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {

// The lines of a drawing, one after another, without copying: split at CR when the bytes hold
// a CR LF pair (the LFs then count for nothing), else at LF, else at CR.
class СтрокиDXF {
public:
    explicit СтрокиDXF(std::string_view bytes) : m_bytes(bytes) {
        if (bytes.find("\r\n") != std::string_view::npos)
            m_end = '\r';
        else if (bytes.find('\n') != std::string_view::npos)
            m_end = '\n';
        else
            m_end = '\r';
    }
    // The next line with its blanks (and stray line feeds) trimmed; false after the last.
    bool Следующая(std::string_view& line) {
        if (m_pos > m_bytes.size())
            return false;
        const size_t end = m_bytes.find(m_end, m_pos);
        const size_t stop = end == std::string_view::npos ? m_bytes.size() : end;
        line = Обрезать(m_bytes.substr(m_pos, stop - m_pos));
        m_pos = stop + 1;
        ++m_number;
        return true;
    }
    // The number (from 1) of the line Следующая gave last.
    int Номер() const { return m_number; }

private:
    static bool Пробел(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static std::string_view Обрезать(std::string_view s) {
        while (!s.empty() && Пробел(s.front()))
            s.remove_prefix(1);
        while (!s.empty() && Пробел(s.back()))
            s.remove_suffix(1);
        return s;
    }

    std::string_view m_bytes;
    size_t m_pos = 0;
    int m_number = 0;
    char m_end;
};

// The group code of a code line: a plain decimal number without leading zeros; -1 otherwise.
int КодГруппы(std::string_view line) {
    if (line.empty() || line.size() > 4 || (line.size() > 1 && line.front() == '0'))
        return -1;
    int code = 0;
    for (const char c : line) {
        if (c < '0' || c > '9')
            return -1;
        code = code * 10 + (c - '0');
    }
    return code;
}

// The number of a value line, read as the program reads every number of a text.
double Число(std::string_view value) {
    std::array<char16_t, 128> buffer;
    if (value.size() > buffer.size())
        return ЧислоТекста(QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size())));
    for (size_t i = 0; i < value.size(); ++i)
        buffer[i] = static_cast<unsigned char>(value[i]);
    return ЧислоТекста(QStringView(buffer.data(), static_cast<qsizetype>(value.size())));
}

// The coordinate of a value line, read as every coordinate of an import; nothing when the
// line is no number.
std::optional<double> Координата(std::string_view value) {
    std::array<char16_t, 128> buffer;
    if (value.size() > buffer.size())
        return std::nullopt;
    for (size_t i = 0; i < value.size(); ++i)
        buffer[i] = static_cast<unsigned char>(value[i]);
    return ЧислоКоординаты(QStringView(buffer.data(), static_cast<qsizetype>(value.size())));
}

// The flags of group 70 say the polyline is closed: bit 1 set, or the value 128.
bool Замкнута(std::string_view value) {
    const double number = std::nearbyint(Число(value));
    if (!(number > double(INT_MIN) && number < double(INT_MAX)))
        return false;
    const int flags = static_cast<int>(number);
    return (flags & 1) != 0 || flags == 128;
}

}  // namespace

void ЧтениеDXF::ПрочитатьБайты(QByteArrayView bytes, ПрогонИмпортаТочек& run) {
    using namespace std::string_view_literals;
    ДобавлениеТочекИмпорта app(run, false);
    СтрокиDXF lines(std::string_view(bytes.data(), static_cast<size_t>(bytes.size())));
    bool inSection = false, inEntities = false, subclassSeen = false, pending = false;
    bool inPolyline = false, inVertex = false, inLw = false, inSimple = false, open = false;
    double pendingX = 0, pendingY = 0;
    // The value line of the pending point that did not read (0 while every one read): the point
    // is then not added but passed over by that line's number.
    int badLine = 0;
    auto addPending = [&] {
        if (badLine > 0) {
            run.ПропуститьСтроку(badLine);
            badLine = 0;
            return;
        }
        app.Текущая.X = pendingX;
        app.Текущая.Y = pendingY;
        app.Текущая.ОткрытаяЛиния = open;
        app.Добавить();
    };
    // A coordinate value into `target`; one that does not read marks the pending point.
    auto read = [&](std::string_view text, double& target) {
        if (const auto number = Координата(text)) {
            target = *number;
        } else {
            target = 0;
            if (badLine == 0)
                badLine = lines.Номер();
        }
    };
    std::string_view codeLine, value;
    while (lines.Следующая(codeLine) && lines.Следующая(value)) {
        const int code = КодГруппы(codeLine);
        if (code == 0 && value == "SECTION"sv)
            inSection = true;
        if (!inSection)
            continue;
        if (inEntities) {
            if (value == "AcDbPolyline"sv) {
                subclassSeen = true;
                pending = false;
                badLine = 0;
            }
            switch (code) {
            case 70:
                if ((inPolyline || inLw) && subclassSeen) {
                    // An LWPOLYLINE began its contour at its entity line.
                    if (!inLw)
                        app.НачатьКонтур();
                    open = !Замкнута(value);
                    subclassSeen = false;
                }
                break;
            case 10:
                if (pending && ((inPolyline && inVertex) || inLw))
                    addPending();
                if (!pending)
                    badLine = 0;
                read(value, pendingY);
                pending = true;
                break;
            case 11:
                if (pending && inSimple)
                    addPending();
                if (!pending)
                    badLine = 0;
                read(value, pendingY);
                pending = true;
                break;
            case 20:
            case 21:
                if (!pending)
                    badLine = 0;
                read(value, pendingX);
                pending = true;
                break;
            case 0: {
                if (pending && (inSimple || (inPolyline && inVertex) || inLw)) {
                    addPending();
                    pending = false;
                    inSimple = false;
                }
                // What an entity that gives no point left pending is never added.
                badLine = 0;
                const bool simple = value == "LINE"sv || value == "POINT"sv || value == "CIRCLE"sv;
                if ((inPolyline || inLw) &&
                    (value == "SEQEND"sv || value == "POLYLINE"sv ||
                     (value != "VERTEX"sv && value != "LWPOLYLINE"sv && !simple))) {
                    inPolyline = false;
                    inLw = false;
                    inVertex = false;
                }
                if (value == "POLYLINE"sv)
                    inPolyline = true;
                if (value == "VERTEX"sv && inPolyline && !inVertex) {
                    inVertex = true;
                    pending = false;
                    badLine = 0;
                    app.НачатьКонтур();
                    open = false;
                }
                if (value == "LWPOLYLINE"sv) {
                    inLw = true;
                    // Its own contour, an open line until its flags say closed.
                    app.НачатьКонтур();
                    open = true;
                    subclassSeen = false;
                }
                if (simple) {
                    inSimple = true;
                    open = true;
                    app.НачатьКонтур();
                }
                if (value == "ENDSEC"sv) {
                    inSection = false;
                    inEntities = false;
                }
                break;
            }
            default:
                break;
            }
        }
        if (code == 2 && value == "ENTITIES"sv)
            inEntities = true;
    }
}

ИтогЧтения ЧтениеDXF::Прочитать(const QString& path, ПрогонИмпортаТочек& run) {
    QString error;
    const auto bytes = ТекстФайлаКоординат::Байты(path, &error);
    if (!bytes) {
        statusSink().showStatus(QStringLiteral("Импорт не выполнен."));
        prompter().message(ТекстФайлаКоординат::ТекстОшибки(path, error), MessageButtons::Ok, MessageIcon::Warning,
                           НазваниеПрограммы);
        return ИтогЧтения::Завершено;
    }
    ПрочитатьБайты(*bytes, run);
    return ИтогЧтения::Продолжить;
}

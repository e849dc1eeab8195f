#include <cstring>
#include <string>
#include <vector>

#include "export/ExportDocument.h"

#include "app/SymbolTables.h"
#include "platform/LargeBuffers.h"

#include "model/DescriptionTables.h"
#include "model/SectionTable.h"


QString plainCaption(const QString& caption) {
    QString text = caption.trimmed();
    while (text.startsWith(u'!') || text.startsWith(u'*'))
        text = text.mid(1).trimmed();
    if (text.endsWith(u':'))
        text.chop(1);
    return text;
}

QString describePlace(const ExportOrigin& where) {
    if (where.isNull())
        return {};
    QString place = РазделЯрлык(where.section);
    if (place.isEmpty())
        place = ЗаголовокРаздела(where.section);
    if (where.instance > 1)
        place += QStringLiteral(" (%1)").arg(where.instance);
    if (where.field >= 0)
        place += QStringLiteral(", «%1»").arg(plainCaption(ЗаклНадпись(where.field)));
    if (where.column >= 0 && !plainCaption(ГрафНадпись(where.column)).isEmpty())
        place += QStringLiteral(", графа «%1»").arg(plainCaption(ГрафНадпись(where.column)));
    if (where.row > 0)
        place += QStringLiteral(", строка %1").arg(where.row);
    return place;
}

QString describeProblem(const ExportProblem& problem) {
    const QString place = describePlace(problem.where);
    return place.isEmpty() ? problem.text : place + QStringLiteral(": ") + problem.text;
}

void ExportDocument::setOrigin(const pugi::xml_node& node, const ExportOrigin& origin) {
    if (node && !origin.isNull())
        m_origins[node.internal_object()] = origin;
}

ExportOrigin ExportDocument::originOf(pugi::xml_node node) const {
    for (; node; node = node.parent()) {
        const auto it = m_origins.find(node.internal_object());
        if (it != m_origins.end())
            return it->second;
    }
    return {};
}

void ExportDocument::addMissingFile(const ExportOrigin& where, const QString& text) {
    const size_t before = problems.size();
    addProblem(where, text);
    if (problems.size() > before)
        problems.back().нетФайла = true;
}

void ExportDocument::addRefusedValue(const ExportOrigin& where, const QString& text) {
    const size_t before = problems.size();
    addProblem(where, text);
    if (problems.size() > before)
        problems.back().значение = true;
    notWritable = true;
}

void ExportDocument::addProblem(const ExportOrigin& where, const QString& text) {
    const QString key = QStringLiteral("%1/%2/%3/%4/%5/").arg(where.section).arg(where.instance).arg(where.field)
                            .arg(where.column).arg(where.row) + text;
    if (m_problemKeys.contains(key))
        return;
    m_problemKeys.insert(key);
    problems.push_back({where, text});
}

namespace {

// A byte sequence of UTF-8 that XML 1.0 cannot hold at `i`: its length, 0 for none. The
// characters below the blank other than tab, line feed and carriage return, and U+FFFE,
// U+FFFF.
int forbiddenAt(const char* text, size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20)
        return c == '\t' || c == '\n' || c == '\r' ? 0 : 1;
    if (c == 0xEF && static_cast<unsigned char>(text[i + 1]) == 0xBF) {
        const auto last = static_cast<unsigned char>(text[i + 2]);
        return last == 0xBE || last == 0xBF ? 3 : 0;
    }
    return 0;
}

// The text without what XML 1.0 forbids; true when something was changed.
bool cleaned(const char* text, std::string& out) {
    size_t i = 0;
    for (; text[i]; ++i)
        if (forbiddenAt(text, i))
            break;
    if (!text[i])
        return false;
    out.assign(text, i);
    while (text[i]) {
        const int length = forbiddenAt(text, i);
        if (length == 0) {
            out += text[i++];
            continue;
        }
        if (text[i] == '\v' || text[i] == '\f')
            out += "\r\n";
        i += size_t(length);
    }
    return true;
}

// The text with each special-symbol tag ("<sqrt>", "<2>", in any case) written as the
// character of its XML reference; a "<" that opens none of the tags stays as typed. True when
// something was changed.
bool symbolsWritten(const char* text, std::string& out) {
    if (!std::strchr(text, '<'))
        return false;
    QString value = QString::fromUtf8(text);
    bool changed = false;
    for (size_t i = 0; i < ТегиСимволов.size(); ++i) {
        const QString tag = u'<' + ТегиСимволов[i] + u'>';
        if (value.contains(tag, Qt::CaseInsensitive)) {
            value.replace(tag, СимволДокумента(i), Qt::CaseInsensitive);
            changed = true;
        }
    }
    if (changed)
        out = value.toStdString();
    return changed;
}

const QString kForbiddenText = QStringLiteral(
    "в тексте были управляющие символы, которые XML не допускает: вертикальная табуляция и разрыв страницы "
    "заменены переводом строки, остальные удалены");

}  // namespace

void ExportDocument::keepToXml10() {
    std::string fixed;
    std::vector<pugi::xml_node> stack{dom};
    while (!stack.empty()) {
        const pugi::xml_node node = stack.back();
        stack.pop_back();
        bool changed = false;
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            if (cleaned(node.value(), fixed)) {
                pugi::xml_node(node).set_value(fixed.c_str());
                changed = true;
            }
            if (symbolsWritten(node.value(), fixed))
                pugi::xml_node(node).set_value(fixed.c_str());
        }
        for (pugi::xml_attribute a : node.attributes()) {
            if (cleaned(a.value(), fixed)) {
                a.set_value(fixed.c_str());
                changed = true;
            }
            if (symbolsWritten(a.value(), fixed))
                a.set_value(fixed.c_str());
        }
        if (changed)
            addProblem(originOf(node), kForbiddenText);
        for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling())
            stack.push_back(child);
    }
}

namespace {
// Counts the bytes of the text when `text` is null, else appends them to it.
class ByteWriter final : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override {
        if (text)
            text->append(static_cast<const char*>(data), qsizetype(size));
        else
            count += size;
    }
    QByteArray* text = nullptr;
    size_t count = 0;
};
}  // namespace

QByteArray ExportDocument::bytes(bool indented) const {
    // The text is measured first and written into one buffer of its size: a buffer grown while
    // writing copies a large document over and over into ever new memory. A buffer past 32 MiB
    // is always fresh memory from the system, each of its pages a fault when first written
    // (a step in the time of the bytes, several times the writing itself on a virtual
    // machine): it asks for huge pages, a few faults for the whole buffer.
    const unsigned int format = indented ? pugi::format_default : pugi::format_raw;
    ByteWriter writer;
    dom.save(writer, "\t", format, pugi::encoding_utf8);
    QByteArray text;
    text.reserve(qsizetype(writer.count));
    ПредпочестьБольшиеСтраницы(text.data(), writer.count);
    writer.text = &text;
    dom.save(writer, "\t", format, pugi::encoding_utf8);
    return text;
}

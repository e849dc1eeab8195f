#include "export/ExportDocument.h"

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

void ExportDocument::addProblem(const ExportOrigin& where, const QString& text) {
    const QString key = QStringLiteral("%1/%2/%3/%4/%5/").arg(where.section).arg(where.instance).arg(where.field)
                            .arg(where.column).arg(where.row) + text;
    if (m_problemKeys.contains(key))
        return;
    m_problemKeys.insert(key);
    problems.push_back({where, text});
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
    // writing copies a large document over and over into ever new memory.
    const unsigned int format = indented ? pugi::format_default : pugi::format_raw;
    ByteWriter writer;
    dom.save(writer, "\t", format, pugi::encoding_utf8);
    QByteArray text;
    text.reserve(qsizetype(writer.count));
    writer.text = &text;
    dom.save(writer, "\t", format, pugi::encoding_utf8);
    return text;
}

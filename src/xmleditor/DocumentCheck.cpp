/*
 * Checks a document's bytes in two stages. pugixml parses them first, and a failure there ends the
 * check with a single problem and its place. Otherwise the recognised kind and version choose a
 * shipped schema, whose validator goes over the same bytes and whose messages are turned into
 * problems with line numbers.
 */
#include <QRegularExpression>

#include <pugixml.hpp>

#include <optional>

#include "xmleditor/DocumentCheck.h"

#include "export/PlanGeneration.h"
#include "export/ShippedSchemas.h"
#include "xml/SchemaValidator.h"
#include "xmleditor/XmlRecognition.h"

namespace {

// The shipped schema of a document's kind and version; none for the others.
std::optional<ShippedSchema> schemaOf(qint16 kind, int version) {
    if (kind == РаспознаваниеXML::СхемаКПТ || kind == РаспознаваниеXML::СхемаКПТСОбразованием)
        return kSchemaParcels01;
    // A plan version for which planGeneration has no answer falls through to no schema.
    if (kind == РаспознаваниеXML::МежевойПлан)
        if (const std::optional<PlanGeneration> generation = planGeneration(version))
            return generation->schema;
    return std::nullopt;
}

// Line and column (1-based) of a byte offset, the column counted in characters (in UTF-8 a
// character's continuation bytes start no column; in Windows-1251 every byte is one).
std::pair<int, int> placeOf(const QByteArray& bytes, qsizetype offset, bool utf8) {
    // Kept within the bytes, so the slice below cannot run past their end.
    offset = qBound<qsizetype>(0, offset, bytes.size());
    const QByteArrayView before(bytes.constData(), offset);
    const int line = int(before.count('\n')) + 1;
    // On the first line lastIndexOf gives -1, which makes the start 0.
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    const QByteArrayView inLine = before.sliced(lineStart);
    int column = 1;
    for (char c : inLine)
        if (!utf8 || (uchar(c) & 0xC0) != 0x80)
            ++column;
    return {line, column};
}

}  // namespace

QList<ПроблемаДокумента> ПроблемыПоСтрокам(const QStringList& ошибки) {
    static const QRegularExpression linePattern(QStringLiteral("^Строка (\\d+)"));
    QList<ПроблемаДокумента> problems;
    for (const QString& error : ошибки) {
        ПроблемаДокумента problem;
        problem.текст = error;
        if (const QRegularExpressionMatch m = linePattern.match(error); m.hasMatch())
            problem.строка = m.captured(1).toInt();
        problems.append(problem);
    }
    return problems;
}

ИтогПроверки ПроверитьДокумент(const QByteArray& байты, bool utf8, int версияВСиле) {
    ИтогПроверки result;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(байты.constData(), size_t(байты.size()));
    if (!parsed || !document.document_element()) {
        // A missing root element has no offset of its own, so it is placed at the end of the
        // bytes.
        const qsizetype offset = parsed ? байты.size() : qsizetype(parsed.offset);
        const auto [line, column] = placeOf(байты, offset, utf8);
        const QString why = parsed ? QStringLiteral("нет корневого элемента") : QString::fromUtf8(parsed.description());
        result.итог = QStringLiteral("Документ не является правильно построенным XML.");
        result.проблемы.append(
            {line, column, QStringLiteral("Строка %1, позиция %2: %3").arg(line).arg(column).arg(why)});
        return result;
    }
    const qint16 kind = РаспознаваниеXML::ВидДокумента(document);
    const int version = РаспознаваниеXML::ВерсияДокумента(document, версияВСиле);
    const std::optional<ShippedSchema> schema = schemaOf(kind, version);
    if (!schema) {
        // Well-formed counts as correct here, while проверен stays false to show that no schema
        // was applied.
        result.правильный = true;
        result.итог = QStringLiteral("Документ построен правильно; схема для его проверки с программой не поставляется.");
        return result;
    }
    // A schema that cannot be read is the one thing said: its folder and why.
    if (const QString failure = shippedSchemaFailure(*schema); !failure.isEmpty()) {
        result.итог = failure;
        result.проблемы.append({0, 0, failure});
        return result;
    }
    SchemaValidator& validator = shippedSchemaValidator(*schema);
    result.проверен = true;
    result.правильный = validator.validateStream(байты);
    // The messages are held by the validator, so they are read after validateStream and before any
    // further use of it.
    result.проблемы = ПроблемыПоСтрокам(validator.errors());
    result.итог = result.правильный
                      ? QStringLiteral("Документ соответствует схеме %1.").arg(schema->mainFile)
                      : QStringLiteral("Документ не соответствует схеме %1: найдено ошибок: %2.")
                            .arg(schema->mainFile)
                            .arg(result.проблемы.size());
    return result;
}

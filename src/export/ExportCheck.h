#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <functional>

#include "export/ExportDocument.h"

#include "xml/SchemaValidator.h"

class SchemaModel;

// Checks a written electronic document before it is offered: first the elements and
// attributes the schema requires that the document lacks, each named by the plan's fields
// that fill it (their caption and section, the required ones first); then the schema's own
// validation with libxml2, each complaint tied to the plan's place that wrote the element
// and said in plain words. The problems are added to the document.
class ExportCheck {
public:
    // Where a path of the document is filled in the plan: the fields and columns whose
    // paths lead to it (for the plan's document the description's XML paths).
    using FieldsForPath = std::function<QList<ExportOrigin>(const QString& path)>;

    ExportCheck(const SchemaModel& schema, SchemaValidator& validator, FieldsForPath fields);

    // True when the document has no problem at all (including those found while writing).
    bool check(ExportDocument& document);
    // Told how far the schema's validation has read; its false stops the check, which then
    // says canceled().
    void setProgress(SchemaValidator::Progress progress) { m_progress = std::move(progress); }
    bool canceled() const { return m_canceled; }

    // The complaint of libxml2 in plain words ("значение длиннее допустимого...").
    QString plainWords(const QString& message, const QString& elementPath) const;

private:
    void checkRequired(ExportDocument& document, pugi::xml_node element, const QString& path);
    void reportMissing(ExportDocument& document, pugi::xml_node element, const QString& missingPath);
    QString captionOf(const QString& path) const;
    // The fields of a path, asked of `m_fields` once per path and check: the same element
    // missing in every plot names the same fields.
    const QList<ExportOrigin>& fieldsFor(const QString& path);

    const SchemaModel& m_schema;
    SchemaValidator& m_validator;
    FieldsForPath m_fields;
    SchemaValidator::Progress m_progress;
    bool m_canceled = false;
    QSet<const void*> m_reported;
    QHash<QString, QList<ExportOrigin>> m_fieldsByPath;
};

// What the check says of a text that cannot be read as XML at all.
QString unreadableWords(const QString& message);

// The plan's fields and columns whose XML paths lead to a path of the plan's document
// ("/MP/GeneralCadastralWorks" gives every field below it), the ones marked "!" first.
QList<ExportOrigin> planFieldsForPath(const QString& path);

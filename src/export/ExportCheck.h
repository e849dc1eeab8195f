#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <functional>
#include <utility>
#include <vector>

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
    // The serialized document's elements by the line their start tag stands on, in order.
    using ElementLines = std::vector<std::pair<int, pugi::xml_node>>;

    // The schema's validation of the document's bytes, its progress told: true when valid;
    // canceled() when the progress stopped it.
    bool validate(const QByteArray& bytes);
    // A text that cannot be read back: where the reading stopped, the document never written.
    void reportUnreadable(ExportDocument& document, const ElementLines& lines);
    // The validator's complaints (the first ones), each tied to its place in plain words.
    void reportComplaints(ExportDocument& document, const ElementLines& lines);
    // One complaint; `lastFacet` is the element and value of the last facet's complaint.
    void reportComplaint(ExportDocument& document, const QString& error, const ElementLines& lines,
                         std::pair<const void*, QString>& lastFacet);
    // A missing child or attribute the complaint names, reported by the fields that fill it:
    // true when so reported.
    bool reportMissingNamed(ExportDocument& document, pugi::xml_node element, const QString& path,
                            const QString& message);
    // An element not expected where a required one is missing: the missing one reported (or
    // already), true then.
    bool reportMissingBefore(ExportDocument& document, pugi::xml_node element, const QString& message);
    // Where a complaint points in the plan: the element's origin, or for an attribute the field
    // that fills it (its name then taken out of `message`).
    ExportOrigin originOfComplaint(ExportDocument& document, pugi::xml_node element, const QString& path,
                                   QString& message);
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

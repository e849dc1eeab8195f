/*
 * Completes the namespace declarations of a statement's XML by editing its text directly, without
 * parsing it. Each table row is handled in one pass: placeholder out, need checked, real
 * declaration in. A second run over the same text adds nothing, since the declarations are then
 * found.
 */
#include "exchange/StatementNamespaces.h"

#include "subdoc/FragmentText.h"

const std::array<ПространствоИменЗаявления, 13> ПространстваИменЗаявления{{
    {"Simple1", "urn://x-artefacts-rosreestr-ru/commons/simple-types/1.0"},
    {"Simple3", "urn://x-artefacts-rosreestr-ru/commons/simple-types/3.0.2"},
    {"tns", "urn://x-artefacts-smev-gov-ru/supplementary/commons/1.0.1"},
    {"dAdd1", "urn://x-artefacts-rosreestr-ru/commons/directories/addressee/1.0.1"},
    {"adrInp4", "urn://x-artefacts-rosreestr-ru/commons/complex-types/address-input/4.0.1"},
    {"Qua1", "urn://x-artefacts-rosreestr-ru/commons/complex-types/quantity/1.0.1"},
    {"Doc4", "urn://x-artefacts-rosreestr-ru/commons/complex-types/document/4.0.3"},
    {"Not1", "urn://x-artefacts-rosreestr-ru/commons/complex-types/notary/1.0.1"},
    {"GKN1", "urn://x-artefacts-rosreestr-ru/commons/complex-types/general-gkn/1.0.2"},
    {"Person2", "urn://x-artefacts-rosreestr-ru/commons/complex-types/person/2.0.1"},
    {"Foreign1", "urn://x-artefacts-rosreestr-ru/commons/complex-types/foreign-organization/1.0.2"},
    {"Gov2", "urn://x-artefacts-rosreestr-ru/commons/complex-types/governance/2.0.1"},
    {"Org2", "urn://x-artefacts-rosreestr-ru/commons/complex-types/organization/2.0.1"},
}};

void ДобавитьПространстваИменЗаявления(QString& текст, int режим) {
    if (режим != РежимПространствЗаявления)
        return;
    for (const ПространствоИменЗаявления& row : ПространстваИменЗаявления) {
        const QString prefix = QString::fromLatin1(row.префикс);
        // Both %1 take the prefix, so Doc4 removes xmlns:Doc4="Doc4". This comes first because a
        // placeholder left beside the real declaration would repeat an attribute, which XML
        // forbids.
        текст.remove(QStringLiteral(" xmlns:%1=\"%1\"").arg(prefix));
        const QString declaration = QStringLiteral(" xmlns:%1=\"%2\"").arg(prefix, QString::fromLatin1(row.имя));
        // The colon separates use from declaration: "Doc4:" matches <Doc4:Name> but not
        // xmlns:Doc4=.
        if (!текст.contains(prefix + u':') || текст.contains(declaration))
            continue;
        // Found anew for each row, because the removal and insertions shift the end of the root's
        // start tag.
        const qsizetype place = МестоОбъявленийКорня(текст);
        if (place >= 0)
            текст.insert(place, declaration);
    }
}

#pragma once

#include <QString>
#include <QStringList>

// The dictionaries beside a registry schema, read as plain XML: the documentation text of
// every enumeration value of every top-level simple type (СправочникиСхемы), and the
// namespace prefixes the files declare (ПространстваИменСхем). Element names are matched as
// written, so the files are expected to name the XML Schema elements with the prefix "xs".
class СправочникиСхемы {
public:
    // Reads every .xsd file of each direct subfolder of `folder` (in name order), then of the
    // folder itself. A file that is not XML, or holds no "xs:schema" element, is passed over.
    void ЗагрузитьПапку(const QString& folder);
    // Reads one file; false when it is not XML.
    bool ПрочитатьФайл(const QString& path);

    // The documentation of a code (of that type when the type name is not empty); the search
    // starts at the previous hit and wraps around. "" when there is none.
    QString ПолучитьКоммент(const QString& kod, const QString& Spr);
    // The prefix declared for a namespace; "" for "xs" and for a namespace no file declares.
    QString ПрефиксПространства(const QString& uri) const;
    bool ПространствоИзвестно(const QString& uri) const;

    int ЧислоЗначений() const { return int(m_codes.size()); }
    const QStringList& префиксы() const { return m_prefixes; }
    const QStringList& пространства() const { return m_uris; }

private:
    QStringList m_types, m_codes, m_texts;
    QStringList m_prefixes, m_uris;
    int m_lastHit = 0;
};

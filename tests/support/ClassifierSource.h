#pragma once

#include <QStringList>

#include "editor/ClassifierSearch.h"

// The entries of one classifier "dX" for the classifier search, and with `stranger` one
// entry of another classifier "dY" after them.
class ClassifierSource final : public ИсточникСправочников {
public:
    ClassifierSource(const QStringList& codes, const QStringList& texts, bool stranger = false)
        : m_codes(codes), m_texts(texts) {
        for (qsizetype i = 0; i < codes.size(); ++i)
            m_names << "dX";
        if (stranger) {
            m_names << "dY";
            m_codes << "000";
            m_texts << "Чужая запись";
        }
    }
    const QStringList& имена() const override { return m_names; }
    const QStringList& коды() const override { return m_codes; }
    const QStringList& тексты() const override { return m_texts; }

private:
    QStringList m_names, m_codes, m_texts;
};

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// A set of classifier entries (ТаблицаСправочников): named lists of code and text pairs,
// held as four parallel arrays in the built-in order, which is part of the data: every
// lookup takes the first matching entry. Two sets exist, the full one and the short one
// (current for generation 2); the program reads the current set only.
class НаборСправочников {
public:
    static constexpr int ЭлементовВЗаписи = 4;

    НаборСправочников() = default;
    // Entries from the items of a description text (name, code, text, extra per entry).
    static НаборСправочников изЭлементов(const QStringList& items);
    static НаборСправочников изМассивов(QStringList names, QStringList codes, QStringList texts,
                                        QStringList extras);

    int size() const { return int(m_имя.size()); }
    bool isEmpty() const { return m_имя.isEmpty(); }

    const QStringList& СпрИмя() const { return m_имя; }
    const QStringList& СпрКод() const { return m_код; }
    const QStringList& СпрТекст() const { return m_текст; }
    const QStringList& СпрДополнение() const { return m_дополнение; }

    // The text of the first entry of the classifier whose code equals the code; names and
    // codes compared exactly (letter case counts) after removing blanks at both ends. The
    // text is returned as stored; "" when there is none.
    QString НайтиВКлассификатореТекст(const QString& код, const QString& имя) const;
    // The code (as stored) of the first entry of the classifier that the text designates in
    // one of four forms, compared without letter case and without blanks at both ends:
    // "text (code)", "code - text", the code alone, the text alone. "" when there is none.
    QString НайтиВКлассификаторе(const QString& текст, const QString& имя) const;

    // Indexes of the entries of a classifier, in table order (empty for an unknown name).
    QVector<int> ЗаписиКлассификатора(const QString& имя) const;

    bool operator==(const НаборСправочников& other) const {
        return m_имя == other.m_имя && m_код == other.m_код && m_текст == other.m_текст &&
               m_дополнение == other.m_дополнение;
    }

private:
    void построитьУказатель();

    QStringList m_имя;
    QStringList m_код;
    QStringList m_текст;
    QStringList m_дополнение;
    // Trimmed classifier name -> its entries in table order.
    QHash<QString, QVector<int>> m_поИмени;
};

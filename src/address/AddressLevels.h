#pragma once

#include <QStringList>

#include <array>

#include "address/AddressClassifier.h"
#include "address/AddressFields.h"

// The level lists of the address dialog, as logic over the fields (ПоляАдреса) and the
// classifier: which rows each level offers and when it is filled, completion of typed
// text, the code parts of the chosen place, validation when a level is left and the
// look-up of place, street and house that fills the postal index, OKATO and KLADR boxes.
// The dialog's widgets mirror the lists and the fields; tests drive it without a window.
//
// Levels with lists: 0 region, 1 district, 2 city, 5 locality, 6 street. 3 and 4 take free
// text; 7 to 10 carry fixed kind words; 7 to 9 are matched against the house lists.
// Without an open classifier every level is free text and nothing here does anything.
class УровниАдреса {
public:
    struct Список {
        QStringList элементы;        // NAME, a blank, SOCR
        QList<СтрокаКладр> данные;   // the row of each item
        QString tag;                 // the fill key when it was filled
    };
    struct Дополнение {
        bool есть = false;
        int выделитьС = 0;  // the completed rest is selected from here to the end
    };

    // Code parts: region, district, city, locality, street, house.
    enum Код { Регион, Район, Город, НаселенныйПункт, Улица, Дом };
    static constexpr int ЧислоКодов = 6;

    // `классификатор` may be null or closed: the levels are then free text.
    УровниАдреса(ПоляАдреса& поля, const AddressClassifier* классификатор);

    // The load: code parts reset, item data emptied, the region list filled; КладрОткрыт
    // is set when the classifier is open.
    void Открыть();
    bool КладрОткрыт() const { return m_открыт; }

    const Список& список(int уровень) const { return m_списки[уровень]; }
    const QString& код(Код часть) const { return m_коды[часть]; }
    void СброситьКоды();
    QString КлючЗаполнения() const;
    QString КлючПоиска() const;

    // The load's step over a stored KLADR code: the code parts cut from item 0 (only a code
    // of exactly 20 characters gives the house part), the district and city lists refilled.
    // A part that is not digits of its width takes its "none" value.
    void КодыИзКода(const QString& пункт0);

    // Fills a list with rows; the level's text is put back and completed. Returns the
    // completion made.
    Дополнение ZapCombo(int уровень, const QList<СтрокаКладр>& строки, bool пустойЗапрос = false);
    // Chooses the statement for levels 1, 2, 5, 6 and fills; other levels do nothing.
    Дополнение ЗаполнитьУровень(int уровень);
    // The combo got the focus: fills its list when its fill key is stale.
    Дополнение ПриФокусе(int уровень);
    // Completes the level's text with the first item that begins with it (letter case
    // ignored): the text becomes the item, the rest after the typed part to be selected.
    Дополнение Autozap(int уровень);
    // An item picked from a list: the boxes show the picked item's own data.
    void Выбрать(int уровень, int позиция);
    // The focus leaves a level: its code part from its text, then the look-up.
    void Проверить(int уровень);
    // The look-up of place, street and house; once per change.
    void НайтиВКладр();

    bool label2Виден() const { return m_label2Виден; }
    const QString& label2Текст() const { return m_label2Текст; }
    void СкрытьLabel2() { m_label2Виден = false; }

    // The look-up key of the last look-up; survives from one showing to the next.
    static QString& ПоследнийКлюч();

private:
    bool естьТекст(int уровень) const { return !m_поля.Com[уровень].isEmpty(); }
    void показатьСтроку(const СтрокаКладр& строка);

    ПоляАдреса& m_поля;
    const AddressClassifier* m_классификатор;
    bool m_открыт = false;
    std::array<Список, 7> m_списки;
    std::array<QString, ЧислоКодов> m_коды;
    std::array<QString, 3> m_тегиДома;
    bool m_label2Виден = false;
    QString m_label2Текст;
};

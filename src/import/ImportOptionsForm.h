#pragma once

#include <QString>

#include <array>

class ТаблицыПлана;
struct ПараметрыВставки;

// How a caller shows the options dialog "Параметры вставки": the flags it sets before the
// showing. Every coordinate import and every extract import passes its own.
struct ПоказПараметровВставки {
    // ИмпортУточняемыеГрафы: the target table has refined columns; the column frame is shown.
    bool УточняемыеГрафы = false;
    // ИмпортУкраинаИдет: the Ukrainian exchange file is being imported; the order options are
    // greyed and keep their values.
    bool УкраинаИдет = false;
    // ИмпортСхемаСтарая: the caption of the column frame names the changed plots too.
    bool СхемаСтарая = false;
};

// The state of the dialog "Параметры вставки" between its load and its OK: what each control
// shows. The window shows this state and hands the engineer's changes to it; the logic of the
// load and of the OK lives here.
class ФормаПараметровВставки {
public:
    static inline const QString КлючОдинНомер = QStringLiteral("vil");
    static inline const QString СтолбцыУточняемые = QStringLiteral("Столбцы для вставки (только для уточняемых)");
    static inline const QString СтолбцыИзмененные = QStringLiteral("Столбцы для вставки (уточняемые, измененные)");

    // Load: the controls from the option set, the start number from the plan (the number after
    // the largest point number), the state of "Один номер..." from the settings store.
    void Загрузить(const ПараметрыВставки& options, const ТаблицыПлана& plan, const ПоказПараметровВставки& показ);
    // The same with the next free number given.
    void Загрузить(const ПараметрыВставки& options, int следующийНомер, const ПоказПараметровВставки& показ);

    // OK: writes the option set from the controls and stores "Один номер..." in the settings.
    void OK(ПараметрыВставки& options) const;

    // The frame of the columns, its caption and the dialog's height in twips.
    bool ПоказатьСтолбцы() const { return m_показ.УточняемыеГрафы; }
    QString ЗаголовокСтолбцов() const { return m_показ.СхемаСтарая ? СтолбцыИзмененные : СтолбцыУточняемые; }
    int Высота() const { return m_показ.УточняемыеГрафы ? 8355 : 7515; }
    // The order boxes "Начинать с северо-запада", "По часовой стрелке", "Поменять X и Y местами"
    // can be changed (not for the Ukrainian exchange file).
    bool ПорядокДоступен() const { return !m_показ.УкраинаИдет; }

    bool СевероЗапад = false;  // Check1(0)
    bool ПоЧасовой = false;    // Check1(1)
    bool ПустаяСтрока = false; // Check1(2)
    bool ПоменятьXY = false;   // Check1(3)
    bool ОдинНомер = false;    // Check2
    bool БезСовпадающих = false; // Check3
    int Нумерация = 1;         // Option1
    int ПрефиксН = 1;          // Option4
    QString НачальныйНомер;    // Text1
    bool СТекущейСтроки = false; // Option2(1)
    bool Уточненные = false;     // Option3(1)

private:
    ПоказПараметровВставки m_показ;
};

// The dialog as its callers see it: shown modally with the caller's flags over the plan's
// tables; true when it was confirmed, after which the option set holds the choice.
class ДиалогПараметровВставки {
public:
    virtual ~ДиалогПараметровВставки() = default;
    // Shows `параметры` and writes them on OK; true when confirmed.
    virtual bool Показать(const ТаблицыПлана& plan, const ПоказПараметровВставки& показ,
                          ПараметрыВставки& параметры) = 0;
};

// What an import's window gives when it has no such dialog of its own: a dialog that says in one
// line that it is not available yet and is never confirmed.
ДиалогПараметровВставки& недоступныйДиалогПараметров();

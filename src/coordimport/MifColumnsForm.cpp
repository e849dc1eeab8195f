/*
 * Holds the column choices of the import dialog, from the caller's request through the form's
 * state to the stored answers, along with a stand-by dialog that always declines and leaves those
 * answers untouched.
 */
#include "coordimport/MifColumnsForm.h"

#include "app/Globals.h"
#include "platform/Prompter.h"

namespace {

class НетДиалогаMIF final : public ДиалогMIF {
public:
    bool Показать(const ЗапросMIF&, ОтветыMIF&) override {
        prompter().message(QStringLiteral("Окно параметров импорта из MapInfo пока недоступно."), MessageButtons::Ok,
                           MessageIcon::Warning, НазваниеПрограммы);
        return false;
    }
};

}  // namespace

void ОтветыMIF::ОчиститьСтолбцы() {
    ИмпортСтолбецОбозначений.clear();
    ИмпортСтолбецКонтуров.clear();
    ИмпортСтолбецПримечаний.clear();
}

ЗапросMIF ЗапросMIF::ПоПротоколу(const QStringList& columns, int first, bool notesColumn, bool numbering,
                                 bool positions) {
    ЗапросMIF request;
    request.Столбцы = columns;
    // Without a notes column the third list starts on item 0, "(нет)", and is disabled.
    request.Позиции = {first, -1, notesColumn ? -1 : 0};
    request.Доступны = {true, !numbering, notesColumn};
    request.Нумеровать = numbering;
    request.ОтветыПозициями = positions;
    return request;
}

ОтветыMIF& ответыMIF() {
    static ОтветыMIF answers;
    return answers;
}

ФормаMIF::ФормаMIF(const ЗапросMIF& запрос)
    : Позиции(запрос.Позиции), Доступны(запрос.Доступны), Нумеровать(запрос.Нумеровать),
      m_positions(запрос.ОтветыПозициями) {
    // "(нет)" comes first, so column k stands at position k.
    m_items << Нет << запрос.Столбцы;
    // Positions outside the list become no choice: with two columns, 3 turns into -1.
    for (int& p : Позиции)
        if (p < -1 || p >= m_items.size())
            p = -1;
    // A ticked box overrides the enabled state asked for.
    if (Нумеровать)
        Доступны[1] = false;
}

void ФормаMIF::ЩелчокНумеровать(bool checked) {
    Нумеровать = checked;
    Доступны[1] = !checked;
}

void ФормаMIF::OK(ОтветыMIF& answers) const {
    QString* targets[3] = {&answers.ИмпортСтолбецОбозначений, &answers.ИмпортСтолбецКонтуров,
                           &answers.ИмпортСтолбецПримечаний};
    for (size_t i = 0; i < 3; ++i) {
        const int p = Позиции[i];
        // No choice is written as "-1" here, but as empty text in the other form.
        if (m_positions)
            *targets[i] = QString::number(p);
        else
            *targets[i] = p >= 0 ? m_items[p] : QString();
    }
    answers.ИмпортНумероватьКонтуры = Нумеровать;
}

ДиалогMIF& недоступныйДиалогMIF() {
    static НетДиалогаMIF none;
    return none;
}

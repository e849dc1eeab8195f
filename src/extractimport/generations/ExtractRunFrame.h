#pragma once

#include <QString>

#include <functional>

class ImportRun;
class ГеометрияИмпорта;

// What differs between the importers that share the frame: the texts of the refusal and of
// the questions before writing over a filled target, and a few rules.
struct ВопросыРамки {
    // A tab that takes no import; "%1" stands for the tab's caption.
    QString неПредусмотрен;
    // The changed parcels take refined coordinates too (the options show their columns).
    bool измененныеУточняются = true;
    // The status line of several objects names each by its index plus this.
    int сдвигНомера = 1;
    // The points table of a drawing section is not empty.
    QString таблицаНеПуста;
    // A text section instance holds data: a repeatable section, then a section of one
    // instance. "%1" stands for the tab's caption.
    QString данныеПовторяемый;
    QString данныеОдин;
    // The target rows of ТаблицыРазделовИмпорта this importer takes: from this row on, or
    // only the drawing sections.
    int перваяСтрока = 0;
    bool толькоГрафические = false;
    // Every section is asked only about its points table (the other fields are never looked
    // at), as a drawing section is.
    bool толькоТаблицаТочек = false;
    // The status line of several objects: this, a blank and the object's number.
    QString статусОбъекта = QStringLiteral("Импорт участка");
    // The coordinate options (and the default styles of a drawing section) come before the
    // choice; an import without geometry shows neither.
    bool параметрыВставки = true;
};
// The questions of the parcel importers of the extracts.
ВопросыРамки ВопросыИмпортаУчастков();

// The frame of an extract import run that every orchestrator shares: the target row and
// instance, a missing instance added quietly, the questions before overwriting, the
// coordinate options and (drawing sections, once per run) the default styles, the loop over
// the chosen objects with a new instance for each further object when the choice asked for
// separate tabs, the status lines, and the end of the run.
//
// Outcomes, as the import command reads them from the run: a tab that takes no import is
// refused (ИмпортНеВыполнен); Отмена on the question of a single-instance section or in the
// coordinate options ends the run cancelled (ИмпортОтменен) and nothing has been cleared,
// since the clearing that Да asks for waits for the options' OK; a run that brought nothing in
// is not done; a run that brought something in is done (ИмпортДобавитьДокумент).
class ИсточникИзвлечения;

class РамкаИмпорта {
public:
    РамкаИмпорта(ГеометрияИмпорта& г, ВопросыРамки вопросы);

    // Steps before the choice: the target checked, the questions asked, the options shown.
    // False when the run has ended (its outcome already set on the run).
    bool подготовить();

    // The target: its row in ТаблицыРазделовИмпорта, the instance of the selected tab, the
    // section key and whether it is a drawing section.
    int строка() const { return m_row; }
    int экземпляр() const { return m_instance; }
    const QString& ключ() const { return m_key; }
    bool графический() const { return m_drawing; }
    // Reads the instance again from the selected tab.
    int обновитьЭкземпляр();

    // A further instance of the target section for the next object; the selected tab then
    // shows it. False when none could be added: the run goes no further.
    bool новыйЭкземпляр();

    // The loop over the chosen objects ("/*/index" per object, in list order). Before each
    // object after the first, when the run asks for separate tabs and the current instance
    // received something (ИмпортНачат), a new instance is added. Before each of several objects
    // the window is told how far the run got (ОкноИмпорта::ход): stopped there, the run ends
    // (ИмпортПрерван) and the command puts the plan back as it was. `объект`(index, several)
    // imports one object into экземпляр(). False when an instance of a text section was refused
    // and the run stopped there, or the user stopped it; a drawing section keeps the rest in its
    // instance.
    bool пройтиОбъекты(const QString& выбор, const std::function<void(int индекс, bool несколько)>& объект);

    // A unified land use imported alone into the specified parcels: its instance's mark of the
    // single-parcel export ticked.
    void отметитьЕЗП();

    // Marks that something came into the plan.
    void пришло() { m_imported = true; }

    // After the parcels: the bounds and zones of the document offered for a drawing section
    // with rasters (ИмпортГраницИЗон); what was chosen comes in, a declined choice leaves the
    // run as the parcels left it.
    void границыИЗоны(const ИсточникИзвлечения& источник);
    bool чтоТоПришло() const;

    // The end: the mode flags of the run cleared; done when something came in, else not done.
    void завершить();
    // The end of a run that stops without importing (its outcome already set).
    void прервать();

private:
    ГеометрияИмпорта& m_geo;
    ImportRun& m_run;
    ВопросыРамки m_questions;
    int m_row = -1;
    int m_instance = 1;
    QString m_key;
    bool m_drawing = false;
    bool m_imported = false;
    bool m_refused = false;
};

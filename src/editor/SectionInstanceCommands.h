#pragma once

#include <QString>

class SectionEditorEngine;

// The commands that change which section instances exist and what they hold: adding and
// deleting an instance of the selected tab's section, emptying an instance, telling
// whether one holds data, and the carry-over of the permanent data of a formed parcel.
// Messages go through the prompter, status texts through the status sink.
class SectionInstanceCommands {
public:
    explicit SectionInstanceCommands(SectionEditorEngine& engine) : m_engine(engine) {}

    // ДобавитьРаздел: adds an instance to the selected tab's section. An empty name
    // receives the selected tab's key. `quiet` (the importers) suppresses the tab-limit
    // message and the carry-over offer. True when an instance was added; a refused
    // addition stops there.
    bool ДобавитьРаздел(QString& name, bool quiet);
    // УдалитьРаздел: deletes the selected tab's instance after the question. True when
    // it was deleted.
    bool УдалитьРаздел();
    // СкопироватьПостоянныеСведения: carries the permanent data of the previous formed
    // parcel over into the selected tab's instance of section s.
    void СкопироватьПостоянныеСведения(int s);
    // очиститьВкладку: empties every field of an instance: texts and lists "", dates
    // today, tables to one empty row; check boxes, captions and calculated texts stay.
    void очиститьВкладку(const QString& sectionKey, int instance);
    // РазделЗаполнен: whether instance j of section s holds data (a non-empty table, a
    // date other than today, a non-empty text, list or calculated value).
    bool РазделЗаполнен(int s, int j);
    // The same for a tab: its section key and its instance.
    bool РазделЗаполнен(const QString& sectionKey, int instance);
    // УбратьЛишнююГрафуСК: a coordinate-system table of 12 columns whose last one has no
    // width loses that column.
    void УбратьЛишнююГрафуСК();

    static constexpr int МаксВкладок = 255;

private:
    // The numbering rule of designations: the text up to and including the first ":ЗУ"
    // followed by the number after it plus one.
    static QString следующееОбозначение(const QString& old, bool ignoreCase);

    SectionEditorEngine& m_engine;
};

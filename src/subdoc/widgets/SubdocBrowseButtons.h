#pragma once

#include <QString>

class SubdocCommandWindow;
class SubdocNestedEditing;

// The browse buttons of the sub-document editor (`ОбзорЗначения`) and keyRed: by the field's
// kind and browse mode an attached document or image (`ВыбратьФайл`), a folder, a document
// template, a font or a colour is written into the field, or a field of kind "Исправить"
// opens its nested editor. The choosers are the main window's (fileChooser, colourChooser,
// the folder and template choice); their status texts show in this window's status bar.
// Every value written marks the sub-document unsaved; the current folder is never changed.
class SubdocBrowseButtons {
public:
    SubdocBrowseButtons(SubdocCommandWindow& window, SubdocNestedEditing& nested) : m_window(window), m_nested(nested) {}

    // `ОбзорЗначения`(n): the button of element n.
    void ОбзорЗначения(int n);
    // `ВыбратьФайл`(n, pdfOnly): an attachment (pdfOnly: a PDF image of a document).
    void ВыбратьФайл(int n, bool pdfOnly);

    // The section key of the main window's selected tab, as far as this window knows it: the
    // section of the main-window field or grid that the chain of owners starts from; "" when
    // the window has no such owner.
    static QString ключВкладкиГлавного(const SubdocCommandWindow& window);

private:
    void выбратьШрифт(int n);

    SubdocCommandWindow& m_window;
    SubdocNestedEditing& m_nested;
};

// The open dialog of `ВыбратьФайл`; `фильтр` in the "Описание|*.x|..." form.
struct ДиалогВыбораФайла {
    QString заголовок;
    QString фильтр;
    int номерФильтра = 1;
    QString папка;
    QString имя;
    QString статус;  // shown while the dialog is open

    bool operator==(const ДиалогВыбораФайла&) const = default;
};

// `текст` the field's text; `ключВкладки` the main window's selected section; `папкаРастров`
// the remembered folder (ПапкаРастровПоследняя); `папкаПрограммы` the program folder.
ДиалогВыбораФайла ПараметрыВыбораФайла(const QString& текст, bool pdfOnly, const QString& ключВкладки, int версияXML,
                                       const QString& папкаРастров, const QString& папкаПрограммы);

// What a chosen file gives the field: its bare name when it lies in the program's "Растры"
// folder itself, else the path.
QString ЗначениеВложения(const QString& путь, const QString& папкаПрограммы);

inline const QString ФильтрДокументовИсходных = QStringLiteral(
    "Все доступные форматы|*.pdf;*.xml;*.zip;|Образы (PDF)|*.pdf;|Электронные документы (XML)|*.xml;|"
    "ZIP-архивы|*.zip;|Все файлы (*.*)|*.*");
inline const QString ФильтрИзображенийИсходных =
    QStringLiteral("Все изображения|*.tif;*.tiff;*.jpg;*.jpeg;*.dwg;*.pdf;|Все файлы (*.*)|*.*");

#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class PlanDescriptions;
class PlanDocument;
class QGroupBox;
class QScrollBar;
class QWidget;
class SectionColumnWidths;
class SectionEditorEngine;
class SectionFieldControls;
class SectionLayoutPlugin;
class TextMeasure;
struct PageColumns;

// SectionPageLayout: the page of a section editor laid out: the rows of the instance shown,
// measured in the page's font (a grid's wrapped captions included) and placed in twips inside the
// page frame as far as the page scroll bar lets them (Frame1, VS1), a grid's sub-object cells
// painted, the controls of the records the layout plug-in leaves out hidden; the page laid out
// again when the plan gains the instance it was laid out without.
class SectionPageLayout {
public:
    struct Hooks {
        // The editor's area arranged (the tab strip, the page, the panels) before the rows.
        std::function<void()> arrange;
        // What follows every layout of a page (the shell's field dependencies, then the rules of
        // field availability).
        std::function<void()> laidOut;
    };
    // `editor` is the widget the page is in (its window, its repaint).
    SectionPageLayout(QWidget& editor, SectionEditorEngine& engine, QGroupBox& frame, QScrollBar& scroll,
                      SectionFieldControls& fields, SectionColumnWidths& widths, Hooks hooks);
    ~SectionPageLayout();
    SectionPageLayout(const SectionPageLayout&) = delete;
    SectionPageLayout& operator=(const SectionPageLayout&) = delete;

    // Lays out instance `instance` of the section of `key` (the engine's ПоказатьПоказанный).
    void showSection(const QString& key, int instance);
    // The records of section s the layout walks (the plug-in's, else all).
    QList<int> walkedRecords(int s);
    // The page scroll bar's position; set, it fits until the next layout sets the range.
    int scrollValue() const;
    void setScrollValue(int value);
    // The scroll bar moved by the user: the page is laid out again.
    void scrollChanged();
    // ЭкземплярыРазделов of section s changed in the middle of a command: once the command is
    // done, the page is laid out again if it now has the instance it was laid out without.
    void instancesChanged(int s);
    // The controls were cleared: no page is laid out.
    void clear() { m_laidOut = {}; }
    // The layout's plug-in (not owned); null for none.
    void setLayoutPlugin(SectionLayoutPlugin* plugin) { m_plugin = plugin; }

private:
    void showGainedInstance();
    void placeRow(int d, int n, float top, float height, bool exists, const PageColumns& columns, int tableLines = 0);
    void colourSubObjectCells(int d, int n);
    // PageElement::captionRowExtra of field record d (twips): what its grid's wrapped
    // captions need beyond one line.
    float captionRowExtra(int d, int instance) const;
    // The widths of the browse buttons and date pickers the page's font needs.
    void sizeFromFont(PageColumns& columns) const;

    QWidget& m_editor;
    SectionEditorEngine& m_engine;
    PlanDocument& m_plan;
    PlanDescriptions& m_descriptions;
    QGroupBox* m_frame;
    QScrollBar* m_scroll;
    SectionFieldControls& m_fields;
    SectionColumnWidths& m_widths;
    Hooks m_hooks;
    SectionLayoutPlugin* m_plugin = nullptr;
    std::unique_ptr<TextMeasure> m_measure;
    bool m_settingScroll = false;
    QHash<int, float> m_captionExtras;  // captionRowExtra by field record, as last measured
    bool m_layingOutAgain = false;
    // The instance the page was last laid out for, and whether it existed then; a command that
    // adds it without laying the page out (the export adds the section «XML») leaves the page
    // to be laid out again once the command is done.
    struct LaidOutPage {
        int section = -1;
        int instance = 0;
        bool exists = false;
    } m_laidOut;
    bool m_gainQueued = false;
    mutable std::optional<QFont> m_sizedFont;     // the font sizeFromFont measured in
    mutable std::pair<float, float> m_fontSizes;  // its button and date widths
};

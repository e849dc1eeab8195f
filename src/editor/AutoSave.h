#pragma once

// Auto-save of the open plan: the settings field МПАвтоФайл names an interval in minutes
// (read by СколькоМинут; empty or 0 means never). The main window's one-minute timer
// reports every minute; when the interval has passed and the plan has unsaved changes it
// is saved as Ctrl+S saves it. A minute in which a dialog or a cell editor is open saves
// nothing: the save comes at the first free minute after it.
class АвтоСохранение {
public:
    // One minute has passed. `interval` is СколькоМинут, `changed` the plan's unsaved
    // changes, `busy` a dialog or a cell editor open. True when the plan is to be saved now.
    bool минутаПрошла(int interval, bool changed, bool busy);
    // The plan was saved or replaced: the interval counts from now.
    void сначала() { m_minutes = 0; }
    int минут() const { return m_minutes; }

private:
    int m_minutes = 0;
};

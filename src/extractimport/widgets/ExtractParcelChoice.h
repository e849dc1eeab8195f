#pragma once

#include <optional>
#include <vector>

#include "extractimport/ExtractPointsImport.h"

class QWidget;

// frmInput in its parcel mode for the import of a parcel's points: "Импорт сведений", the list
// "Выберите участок:" with "Все участки" and the parcels, the first entry selected, the confirm
// button "OK". The tag of the chosen entry, or nothing when cancelled.
std::optional<int> ВыбратьУчастокДиалогом(QWidget* parent, const std::vector<ОкноТочекВыписки::Запись>& записи);

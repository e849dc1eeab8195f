#pragma once

class ОписаниеПоддокумента;
class ЗначенияПоддокумента;
class PlanDocument;

// The sub-document editor shows its values through the section engine, whose controls keep
// them in a PlanDocument of the window's own (the catalogue entries in the place of sections,
// the element numbers of instance 1 equal to the description indices). These two carry the
// values of every field and table of the description between the two models; the cells are
// copied by position, the grids taking the shape of the source.
void ЗначенияВДокумент(const ОписаниеПоддокумента& описание, const ЗначенияПоддокумента& значения,
                       PlanDocument& документ);
void ЗначенияИзДокумента(const ОписаниеПоддокумента& описание, const PlanDocument& документ,
                         ЗначенияПоддокумента& значения);

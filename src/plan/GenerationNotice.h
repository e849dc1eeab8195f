#pragma once

namespace СменаВерсии {

// ПредупредитьОНовойВерсииXML: the notice that from 1 January 2017 plans are made in the
// new generation, until the engineer dismisses it for good with Cancel (key
// "NewVersionMsgBox" of the section "Settings" becomes "0"). The caller tests the generation.
void ПредупредитьОНовойВерсииXML();

}  // namespace СменаВерсии

/*
 * Writes a list as its entries' texts, separated by commas, without brackets.
 */
#include "economy/numbers/expression/MultiParameterList.h"

#include "economy/numbers/expression/TextForm.h"

namespace ExpressionEngine {

std::string MultiParameterList::ToString() const { return JoinTexts(m_Values, ", "); }

}  // namespace ExpressionEngine

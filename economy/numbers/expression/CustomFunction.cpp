/*
 * Evaluates the arguments in order on each read, passes their values to the stored delegate, and
 * can write the call back as text.
 */
#include "economy/numbers/expression/CustomFunction.h"

#include "economy/numbers/expression/TextForm.h"

namespace ExpressionEngine {

bignum::BigInteger CustomFunction::Value() const {
  BigIntegerArray values;
  if (m_Params) {
    values.reserve(m_Params->size());
    for (const IValuePtr& param : *m_Params) values.push_back(param->Value());
  }
  return m_Delegate(values);
}

std::string CustomFunction::ToString() const {
  // A constant has no argument list, so not even empty brackets are written.
  if (!m_Params) return m_Name;
  return m_Name + "( " + JoinTexts(*m_Params, ", ") + " )";
}

}  // namespace ExpressionEngine

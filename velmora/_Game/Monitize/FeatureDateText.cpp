/*
 * Turns dates into one fixed text and back, trying the exact form before the current culture so
 * that device settings cannot reinterpret what Write produced.
 */
#include "velmora/_Game/Monitize/FeatureDateText.h"

namespace velmora {

std::string FeatureDateText::Write(engine::DateTime date) {
    return date.ToString(Format, engine::Culture::Invariant());
}

engine::DateTime FeatureDateText::Read(std::string_view text) {
    engine::DateTime date;
    if (engine::DateTime::TryParseExact(text, Format, date, engine::Culture::Invariant())) return date;
    return engine::DateTime::Parse(text, engine::Culture::Current());
}

}  // namespace velmora

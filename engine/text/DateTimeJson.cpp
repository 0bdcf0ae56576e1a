/*
 * Converts a DateTime to and from a JSON string, with one format constant and the invariant
 * culture on both sides so that the two directions agree.
 */
#include "engine/text/DateTimeJson.h"

#include <string>

#include "engine/data/Json.h"
#include "engine/text/Culture.h"

namespace engine {

void to_json(nlohmann::ordered_json& json, const DateTime& value) {
    json = value.ToString(DateTimeJsonFormat, Culture::Invariant());
}

void from_json(const nlohmann::ordered_json& json, DateTime& value) {
    if (!json.is_string()) throw JsonError("expected a date-time text, got " + detail::DescribeJson(json));
    const std::string& text = json.get_ref<const std::string&>();
    DateTime parsed;
    if (!DateTime::TryParseExact(text, DateTimeJsonFormat, parsed, Culture::Invariant()))
        throw JsonError("\"" + text + "\" is not a date-time in the form yyyy-MM-ddTHH:mm:ss[.fffffff][K]");
    // Assigned only after a successful parse, so a throw leaves the caller's value as it was.
    value = parsed;
}

}  // namespace engine

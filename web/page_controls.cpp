#include "web/page_controls.h"

#include <cstdio>

#include "app/controls.h"

namespace {

const char* groupName(ControlGroup g) {
    switch (g) {
        case ControlGroup::Drag:  return "drag";
        case ControlGroup::Solid: return "solid";
        case ControlGroup::Shown: return "shown";
        case ControlGroup::Turn:  return "turn";
        case ControlGroup::Pan:   return "pan";
    }
    return "";
}

// text as a JSON string: quotes, backslashes and control bytes escaped.
std::string quoted(const std::string& text) {
    std::string s = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            s += '\\';
            s += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            s += escape;
        } else {
            s += c;
        }
    }
    return s + '"';
}

}  // namespace

std::string pageControlsJson() {
    std::string json = "{\"solids\": [";
    for (int s = 0; s < kSolidCount; ++s) json += (s ? ", " : "") + quoted(kSolidDemos[s].name);
    json += "], \"controls\": [";
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const Control& c = kControls[i];
        json += i ? ", " : "";
        json += "{\"group\": " + quoted(groupName(c.group)) + ", \"label\": " + quoted(c.label) +
                ", \"keys\": " + quoted(c.keys) + ", \"does\": " + quoted(controlText(c)) +
                ", \"button\": " + std::to_string(c.button) + ", \"solid\": " + std::to_string(c.solid) +
                ", \"changes\": " + quoted(c.changes) + "}";
    }
    return json + "]}";
}

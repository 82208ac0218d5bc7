// The persistent game model: one member per save key, in key order, named as the key, holding the key's
// default until loaded. Built from the key table, so members, defaults and JSON order cannot drift apart.
#pragma once

#include <cstdint>

#include "framework/data/GameDataRecords.h"
#include "framework/data/eData.h"
#include "platform/storage/Json.h"

namespace LoomkitSample::GameDataScripts::Scripts {

/// Every save key's value; a new record holds every default of the key table.
struct DataField {
#define ORCHARD_DATAFIELD_MEMBER_(value, name, type, def, kind) type name = def;
    ORCHARD_GAME_DATA_KEYS(ORCHARD_DATAFIELD_MEMBER_)
#undef ORCHARD_DATAFIELD_MEMBER_
};

/// Writes the record with its members in key order.
template <class J, JsonDetail::EnableJson<J> = 0>
void to_json(J& j, const DataField& v) {
    j = J::object();
#define ORCHARD_DATAFIELD_WRITE_(value, name, type, def, kind) j[#name] = JsonDetail::WriteValue<J>(v.name);
    ORCHARD_GAME_DATA_KEYS(ORCHARD_DATAFIELD_WRITE_)
#undef ORCHARD_DATAFIELD_WRITE_
}

/// Reads the record; absent members keep their current values.
template <class J, JsonDetail::EnableJson<J> = 0>
void from_json(const J& j, DataField& v) {
    JsonDetail::ReadRecord(j, v, [&j, &v] {
#define ORCHARD_DATAFIELD_READ_(value, name, type, def, kind) JsonDetail::ReadMember(j, #name, v.name);
        ORCHARD_GAME_DATA_KEYS(ORCHARD_DATAFIELD_READ_)
#undef ORCHARD_DATAFIELD_READ_
    });
}

}  // namespace LoomkitSample::GameDataScripts::Scripts

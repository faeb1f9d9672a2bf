// The access table: every access, in file order, loaded from the access file
// at start-up and written back at shutdown. There is always at least one.
#pragma once

#include <string_view>
#include <vector>

#include "settings/ZugangRecord.h"

namespace kvd {

// A damaged NumZugaenge cannot make the table larger than this.
constexpr int kMaxZugaenge = 1000;
constexpr const char* kTemplateGrundeinstellung = "Grundeinstellung";

std::vector<ZugangRecord>& Zugaenge();

// The number of accesses loaded; a missing file or one with a wrong magic
// gives the single default access "Gast".
int LoadZugaenge();
// 1 when the access file was written (owner-only, replaced atomically), 0 when not.
int SaveZugaenge();
// The index of the first access with exactly this name, or -1.
int FindZugang(std::string_view name);
// Appends a new access named name, made from the access named templateName
// (or from the defaults for "Grundeinstellung" or an unknown name); its index.
int CreateZugangFrom(std::string_view name, std::string_view templateName);
// Removes the access at index; the last remaining access is never removed.
int DeleteZugang(int index);

}  // namespace kvd

#pragma once
// The house-ad server's two form answers: the catalogue of a project and the links of its creatives.

#include "content.h"

#include <httplib.h>

#include <string>

namespace huntserver {

// The catalogue answer for `project`, already checked: line 1 {"Data":[{"Id":N},...]}, line 2
// {"Data":[{"Project":N,"PromoMessage":"..."},...]}; "No Promo Message Synced" without a catalogue.
std::string CatalogueAnswer(const Content& content, int project);

// The link answer for the form ProjectId1..ProjectIdN, Signature, Platform, Count: the creatives of
// the listed projects that the signing project's catalogue promotes, or a failure word.
std::string LinksAnswer(const Content& content, const httplib::Request& req);

}  // namespace huntserver

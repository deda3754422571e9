/*
 * Turns release JSON into a Release by checking the fields in a fixed order: version, notes, date,
 * then the platform entry. The first problem ends the read with an error, so a caller gets a
 * complete Release or none. read_release drives the work; choose_entry decides where in the JSON
 * the installer address sits, and read_entry checks that place the same way whether it is an entry
 * under `platforms` or the manifest itself.
 */
#include "updater/manifest.h"

#include "updater/rfc3339.h"

namespace talvora::updater {
namespace {

using nlohmann::json;

// An optional text field: absent and null both mean "not given".
Result<std::optional<std::string>> optional_text(const json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end() || it->is_null()) return std::optional<std::string>{};
  if (!it->is_string()) return make_error(std::string("`") + name + "` in the release JSON is not text");
  return std::optional<std::string>{it->get<std::string>()};
}

Result<PlatformEntry> read_entry(const json& entry, const std::string& where) {
  if (!entry.is_object()) return make_error("the platform entry " + where + " is not an object");
  auto url = optional_text(entry, "url");
  if (!url) return make_error(url.error());
  auto signature = optional_text(entry, "signature");
  if (!signature) return make_error(signature.error());
  // A wrong type was already refused above. Here absent, null and empty text all count as missing,
  // since neither an empty address nor an empty signature is usable.
  if (!url.value() || url.value()->empty()) return make_error("the platform entry " + where + " has no `url`");
  if (!signature.value() || signature.value()->empty()) {
    return make_error("the platform entry " + where + " has no `signature`");
  }
  return PlatformEntry{std::move(*url.value()), std::move(*signature.value())};
}

std::string in_quotes(const std::string& text) { return "\"" + text + "\""; }

Result<PlatformEntry> choose_entry(const json& manifest, std::string_view target, std::string_view installer_kind) {
  const auto platforms = manifest.find("platforms");
  if (platforms == manifest.end() || platforms->is_null()) {
    return read_entry(manifest, "at the top level of the release JSON");
  }
  if (!platforms->is_object()) return make_error("`platforms` in the release JSON is not an object");
  const std::vector<std::string> keys = platform_keys(target, installer_kind);
  for (const std::string& key : keys) {
    // The first key present decides. If "linux-x86_64-bin" exists but is malformed, its error is
    // returned and "linux-x86_64" is not tried.
    if (const auto it = platforms->find(key); it != platforms->end()) return read_entry(*it, in_quotes(key));
  }
  // Both indexes rely on platform_keys returning exactly two keys.
  return make_error("the release JSON has no platform entry " + in_quotes(keys[0]) + " or " + in_quotes(keys[1]));
}

}  // namespace

std::vector<std::string> platform_keys(std::string_view target, std::string_view installer_kind) {
  return {std::string(target) + "-" + std::string(installer_kind), std::string(target)};
}

Result<Release> read_release(const json& manifest, std::string_view target, std::string_view installer_kind) {
  if (!manifest.is_object()) return make_error("the release JSON is not an object");

  const auto version_field = manifest.find("version");
  if (version_field == manifest.end() || !version_field->is_string()) {
    return make_error("the release JSON has no `version` text");
  }
  auto version = parse_version(version_field->get<std::string>());
  if (!version) return make_error(version.error());

  auto notes = optional_text(manifest, "notes");
  if (!notes) return make_error(notes.error());

  auto pub_date = optional_text(manifest, "pub_date");
  if (!pub_date) return make_error(pub_date.error());
  if (pub_date.value() && !is_rfc3339_date_time(*pub_date.value())) {
    return make_error("`pub_date` in the release JSON is not an RFC 3339 date-time: " + in_quotes(*pub_date.value()));
  }

  auto entry = choose_entry(manifest, target, installer_kind);
  if (!entry) return make_error(entry.error());

  // `manifest` is const, so `raw` gets its own copy and the Release does not depend on the
  // caller's JSON staying alive.
  return Release{std::move(version).value(), std::move(notes).value(), std::move(pub_date).value(),
                 std::move(entry).value(), manifest};
}

}  // namespace talvora::updater

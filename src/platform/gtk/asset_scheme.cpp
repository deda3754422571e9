#include "platform/gtk/asset_scheme.h"

#include <gio/gio.h>

#include <string>

#include "assets/embedded/embedded_table.h"
#include "assets/get_asset.h"

namespace talvora::platform::gtk {
namespace {

struct ServedAsset {
  Result<assets::Asset> result;
};

struct PendingRequest {
  WebKitURISchemeRequest* request;  // holds a reference
  std::string path;
};

// Decompression of a large module takes milliseconds, so it runs on a worker;
// WebKit objects are touched on the main thread only.
void load_on_worker(GTask* task, gpointer, gpointer task_data, GCancellable*) {
  const auto* pending = static_cast<const PendingRequest*>(task_data);
  auto* served = new ServedAsset{assets::get_asset(assets::embedded_table(), pending->path)};
  g_task_return_pointer(task, served, [](gpointer p) { delete static_cast<ServedAsset*>(p); });
}

void finish_on_main(GObject*, GAsyncResult* result, gpointer user_data) {
  auto* pending = static_cast<PendingRequest*>(user_data);
  WebKitURISchemeRequest* request = pending->request;
  auto* served = static_cast<ServedAsset*>(g_task_propagate_pointer(G_TASK(result), nullptr));
  if (!served || !served->result) {
    const std::string message = served ? served->result.error() : "asset request failed";
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, message.c_str());
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
  } else {
    assets::Asset& asset = served->result.value();
    auto* body = new std::string(std::move(asset.body));
    GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                               [](gpointer p) { delete static_cast<std::string*>(p); }, body);
    const gsize size = g_bytes_get_size(bytes);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
    webkit_uri_scheme_response_set_status(response, 200, "OK");
    webkit_uri_scheme_response_set_content_type(response, asset.content_type.c_str());
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
  }
  delete served;
  g_object_unref(request);
  delete pending;
}

void on_request(WebKitURISchemeRequest* request, gpointer) {
  const char* path = webkit_uri_scheme_request_get_path(request);
  // Released in finish_on_main, which always runs.
  auto* pending = new PendingRequest{static_cast<WebKitURISchemeRequest*>(g_object_ref(request)), path ? path : ""};
  GTask* task = g_task_new(nullptr, nullptr, finish_on_main, pending);
  g_task_set_task_data(task, pending, nullptr);
  g_task_run_in_thread(task, load_on_worker);
  g_object_unref(task);
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, const char* scheme) {
  webkit_web_context_register_uri_scheme(context, scheme, on_request, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
}

}  // namespace talvora::platform::gtk

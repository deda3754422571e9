#include "platform/gtk/asset_scheme.h"

#include <gio/gio.h>

#include <memory>
#include <optional>
#include <string>

#include "assets/embedded/embedded_table.h"
#include "assets/get_asset.h"
#include "platform/gtk/gobject_ptr.h"

namespace talvora::platform::gtk {
namespace {

// One request in flight; the task owns it and frees it after the answer.
struct PendingRequest {
  GObjectPtr<WebKitURISchemeRequest> request;  // a reference of its own
  std::string path;
  std::optional<Result<assets::Asset>> served;  // written by the worker
};

// Decompression of a large module takes milliseconds, so it runs on a worker;
// WebKit objects are touched on the main thread only.
void load_on_worker(GTask* task, gpointer, gpointer task_data, GCancellable*) {
  auto* pending = static_cast<PendingRequest*>(task_data);
  pending->served = assets::get_asset(assets::embedded_table(), pending->path);
  g_task_return_boolean(task, TRUE);
}

void finish_with_error(WebKitURISchemeRequest* request, const std::string& message) {
  g_autoptr(GError) error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, message.c_str());
  webkit_uri_scheme_request_finish_error(request, error);
}

// GTask always calls this, so every request is finished exactly once.
void finish_on_main(GObject*, GAsyncResult* result, gpointer) {
  auto* pending = static_cast<PendingRequest*>(g_task_get_task_data(G_TASK(result)));
  WebKitURISchemeRequest* request = pending->request.get();
  if (!pending->served) return finish_with_error(request, "asset request failed");
  if (!*pending->served) return finish_with_error(request, pending->served->error());

  assets::Asset& asset = pending->served->value();
  // The bytes keep the body alive for as long as WebKit reads the stream.
  auto body = std::make_unique<std::string>(std::move(asset.body));
  const char* data = body->data();
  const gsize size = body->size();
  g_autoptr(GBytes) bytes = g_bytes_new_with_free_func(data, size, destroy_owned<std::string>, body.release());
  auto stream = adopt(g_memory_input_stream_new_from_bytes(bytes));
  auto response = adopt(webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(size)));
  webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
  webkit_uri_scheme_response_set_content_type(response.get(), asset.content_type.c_str());
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void on_request(WebKitURISchemeRequest* request, gpointer) {
  const char* path = webkit_uri_scheme_request_get_path(request);
  auto pending = std::make_unique<PendingRequest>(PendingRequest{retain(request), path ? path : "", std::nullopt});
  auto task = adopt(g_task_new(nullptr, nullptr, finish_on_main, nullptr));
  g_task_set_task_data(task.get(), pending.release(), destroy_owned<PendingRequest>);
  // The running task holds its own reference until the answer is delivered.
  g_task_run_in_thread(task.get(), load_on_worker);
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, const char* scheme) {
  webkit_web_context_register_uri_scheme(context, scheme, on_request, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
}

}  // namespace talvora::platform::gtk

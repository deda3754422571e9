// The baseline the host is measured against: the least a GTK + WebKitGTK
// program needs to show the same built UI, served from memory.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// Request path to file bytes. Filled before the main loop starts and left unchanged after, because
// serve hands out pointers into these strings.
std::map<std::string, std::string> files;

// Anything without a listed extension is served as HTML, so index.html needs no case of its own.
const char* content_type(const std::string& path) {
  auto ends = [&](const char* ext) { return path.ends_with(ext); };
  if (ends(".js")) return "text/javascript";
  if (ends(".css")) return "text/css";
  if (ends(".svg")) return "image/svg+xml";
  if (ends(".png")) return "image/png";
  return "text/html";
}

void serve(WebKitURISchemeRequest* request, gpointer) {
  std::string path = webkit_uri_scheme_request_get_path(request);
  auto it = files.find(path);
  // Unknown paths get the start page, so DIST_DIR has to contain an index.html at its top level.
  if (it == files.end()) it = files.find("/index.html");
  // The null destroy function means the stream borrows the bytes: nothing is copied or freed, and
  // the map entry must outlive the stream.
  GInputStream* stream = g_memory_input_stream_new_from_data(it->second.data(), it->second.size(), nullptr);
  // The type comes from the key that was found, not the requested path, so a fallback answer for a
  // missing .js is still labelled text/html.
  webkit_uri_scheme_request_finish(request, stream, it->second.size(), content_type(it->first));
  g_object_unref(stream);
}

void on_load(WebKitWebView*, WebKitLoadEvent event, gpointer) {
  static bool announced = false;
  // Later loads in the same process finish silently, so whoever reads stderr sees the line once.
  if (event == WEBKIT_LOAD_FINISHED && !announced) {
    announced = true;
    g_printerr("talvora-test: load-finished\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    g_printerr("usage: bare_webview DIST_DIR\n");
    return 2;
  }
  const std::filesystem::path dist = argv[1];
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dist)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The leading slash makes keys match URI paths: DIST_DIR/assets/a.js is stored as
    // /assets/a.js.
    files["/" + std::filesystem::relative(entry.path(), dist).string()] = bytes.str();
  }

  gtk_init(&argc, &argv);
  WebKitWebContext* context = webkit_web_context_new();
  // The scheme belongs to this context, so it is registered before the load and the view below is
  // created with the same context.
  webkit_web_context_register_uri_scheme(context, "bare", serve, nullptr, nullptr);
  webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(context), "bare");
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Bare");
  gtk_window_set_default_size(GTK_WINDOW(window), 1400, 880);
  GtkWidget* view = webkit_web_view_new_with_context(context);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load), nullptr);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "bare://host.localhost/index.html");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}

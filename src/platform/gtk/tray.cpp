/*
 * Puts an icon with a menu into the desktop's tray and reports clicks and menu choices through
 * TrayCallbacks. create_tray picks the kind: an AppIndicator when the session bus has a
 * StatusNotifierWatcher and the icon could be written to disk, otherwise a GtkStatusIcon. Both
 * build their menu with build_menu, whose items point at the callbacks stored in the tray object.
 * Each destructor therefore cuts the signal handlers and destroys the menu before those callbacks
 * go away.
 */
#include "platform/gtk/tray.h"

#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>

#include <cstdlib>
#include <memory>
#include <system_error>

#include "platform/gtk/gobject_ptr.h"

namespace talvora::platform::gtk {
namespace {

// The well-known bus name whose owner keeps track of StatusNotifierItem icons; finding an owner is
// what selects the indicator.
constexpr const char* kStatusNotifierWatcher = "org.kde.StatusNotifierWatcher";

// Asks the session bus whether a StatusNotifierItem host is listening. Without
// a session bus address there is none; GDBus would otherwise try to autolaunch.
bool status_notifier_watcher_present() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!address || !*address) return false;
  g_autoptr(GError) error = nullptr;
  g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus) return false;
  // Blocks the caller for at most 1000 ms. A timeout or a bus error gives no reply, which counts
  // as no watcher and leads to the status icon.
  g_autoptr(GVariant) reply =
      g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "NameHasOwner", g_variant_new("(s)", kStatusNotifierWatcher), G_VARIANT_TYPE("(b)"),
                                  G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, &error);
  gboolean present = FALSE;
  if (reply) g_variant_get(reply, "(b)", &present);
  return present;
}

struct MenuItemData {
  std::string id;
  // Points into the tray that owns the menu, so the menu items must be destroyed before that
  // tray's callbacks_.
  TrayCallbacks* callbacks;
};

void on_menu_activate(GtkMenuItem*, gpointer user) {
  auto* data = static_cast<MenuItemData*>(user);
  if (data->callbacks->on_menu) data->callbacks->on_menu(data->id);
}

// The menu is shared by both kinds of tray; items report their id. The
// owner adopts the floating reference, sunk.
GObjectPtr<GtkWidget> build_menu(const TrayDescription& description, TrayCallbacks* callbacks) {
  auto menu = adopt(GTK_WIDGET(g_object_ref_sink(gtk_menu_new())));
  for (const MenuItem& item : description.menu) {
    GtkWidget* widget = gtk_menu_item_new_with_label(item.label.c_str());
    gtk_widget_set_sensitive(widget, item.enabled);
    auto data = std::make_unique<MenuItemData>(MenuItemData{item.id, callbacks});
    // The closure owns the data and frees it when the handler goes away with its menu item.
    g_signal_connect_data(widget, "activate", G_CALLBACK(on_menu_activate), data.release(),
                          destroy_owned_closure<MenuItemData>, GConnectFlags{});
    gtk_menu_shell_append(GTK_MENU_SHELL(menu.get()), widget);
  }
  gtk_widget_show_all(menu.get());
  return menu;
}

class IndicatorTray final : public Tray {
 public:
  IndicatorTray(const TrayDescription& description, const std::filesystem::path& icon_file, TrayCallbacks callbacks)
      : callbacks_(std::move(callbacks)) {
    // Takes the address of the member, not of the parameter, which was moved from and ends with
    // the constructor. The tray must stay at this address while the menu exists.
    menu_ = build_menu(description, &callbacks_);
    // The indicator takes an icon name and a search directory instead of a file: /tmp/x/app.png
    // becomes the name "app" here and the theme path /tmp/x below.
    indicator_ = adopt(
        app_indicator_new(description.id.c_str(), icon_file.stem().c_str(), APP_INDICATOR_CATEGORY_APPLICATION_STATUS));
    app_indicator_set_icon_theme_path(indicator_.get(), icon_file.parent_path().c_str());
    app_indicator_set_title(indicator_.get(), description.tooltip.c_str());
    app_indicator_set_menu(indicator_.get(), GTK_MENU(menu_.get()));
    // Made active last, so that the icon, title and menu are in place when it appears.
    app_indicator_set_status(indicator_.get(), APP_INDICATOR_STATUS_ACTIVE);
    // Indicators report only the middle click to the program; the desktop opens
    // the menu itself on the other buttons.
    g_signal_connect(indicator_.get(), "secondary-activate", G_CALLBACK(on_secondary_activate), this);
  }
  ~IndicatorTray() override {
    // Another reference may keep the indicator alive; its handler must not reach us.
    g_signal_handlers_disconnect_by_data(indicator_.get(), this);
    indicator_.reset();
    // Destroying the menu, rather than just dropping our reference, also ends its items if
    // something else still holds it, so none can call into callbacks_ later.
    gtk_widget_destroy(menu_.get());
  }

 private:
  static void on_secondary_activate(AppIndicator*, guint, gpointer user) {
    auto* self = static_cast<IndicatorTray*>(user);
    // The signal carries no press or release, so one activation is reported as a single finished
    // click.
    TrayEvent event{TrayEvent::Kind::Click, MouseButton::Middle, ButtonState::Up};
    if (self->callbacks_.on_event) self->callbacks_.on_event(event);
  }

  TrayCallbacks callbacks_;
  GObjectPtr<GtkWidget> menu_;
  GObjectPtr<AppIndicator> indicator_;
};

G_GNUC_BEGIN_IGNORE_DEPRECATIONS
// GtkStatusIcon is deprecated in GTK 3 but is the XEmbed tray icon that
// desktops without a StatusNotifierItem host still show.
class StatusIconTray final : public Tray {
 public:
  StatusIconTray(const TrayDescription& description, GdkPixbuf* icon, TrayCallbacks callbacks)
      : callbacks_(std::move(callbacks)), menu_on_left_click_(description.menu_on_left_click) {
    menu_ = build_menu(description, &callbacks_);
    icon_ = adopt(gtk_status_icon_new_from_pixbuf(icon));
    gtk_status_icon_set_tooltip_text(icon_.get(), description.tooltip.c_str());
    gtk_status_icon_set_title(icon_.get(), description.tooltip.c_str());
    gtk_status_icon_set_name(icon_.get(), description.id.c_str());
    g_signal_connect(icon_.get(), "button-press-event", G_CALLBACK(on_button), this);
    g_signal_connect(icon_.get(), "button-release-event", G_CALLBACK(on_button), this);
    gtk_status_icon_set_visible(icon_.get(), TRUE);
  }
  ~StatusIconTray() override {
    g_signal_handlers_disconnect_by_data(icon_.get(), this);
    gtk_status_icon_set_visible(icon_.get(), FALSE);
    icon_.reset();
    gtk_widget_destroy(menu_.get());
  }

 private:
  static MouseButton button_of(guint button) {
    switch (button) {
      case 1: return MouseButton::Left;
      case 2: return MouseButton::Middle;
      // Button 3 and any higher number count as the right button, and so open the menu as well.
      default: return MouseButton::Right;
    }
  }

  static gboolean on_button(GtkStatusIcon*, GdkEventButton* event, gpointer user) {
    auto* self = static_cast<StatusIconTray*>(user);
    TrayEvent tray_event;
    tray_event.button = button_of(event->button);
    // GDK sends a double click as press, release, press, 2BUTTON_PRESS, release. The program
    // therefore sees Click Down, Click Up, Click Down, DoubleClick, Click Up.
    if (event->type == GDK_2BUTTON_PRESS || event->type == GDK_3BUTTON_PRESS) {
      tray_event.kind = TrayEvent::Kind::DoubleClick;
    } else {
      tray_event.kind = TrayEvent::Kind::Click;
      tray_event.state = event->type == GDK_BUTTON_RELEASE ? ButtonState::Up : ButtonState::Down;
    }
    // `self` is used again below, so on_event must not destroy the tray from inside this call.
    if (self->callbacks_.on_event) self->callbacks_.on_event(tray_event);

    const bool menu_button = tray_event.button == MouseButton::Right ||
                             (self->menu_on_left_click_ && tray_event.button == MouseButton::Left);
    // Opens on release only; a press or a double-click event would otherwise pop the menu up a
    // second time within the same click.
    if (tray_event.kind == TrayEvent::Kind::Click && tray_event.state == ButtonState::Up && menu_button) {
      gtk_menu_popup_at_pointer(GTK_MENU(self->menu_.get()), reinterpret_cast<GdkEvent*>(event));
    }
    // TRUE stops GtkStatusIcon from going on to its own activate and popup-menu signals for this
    // button.
    return TRUE;
  }

  TrayCallbacks callbacks_;
  bool menu_on_left_click_;
  GObjectPtr<GtkWidget> menu_;
  GObjectPtr<GtkStatusIcon> icon_;
};
G_GNUC_END_IGNORE_DEPRECATIONS

}  // namespace

Result<std::unique_ptr<Tray>> create_tray(const TrayDescription& description, GdkPixbuf* icon,
                                          const std::filesystem::path& icon_dir, TrayCallbacks callbacks) {
  if (!icon) return make_error("tray: no icon");
  if (status_notifier_watcher_present()) {
    std::error_code ec;
    // A failure here is not reported by itself: the save below then fails too, and the status icon
    // is used.
    std::filesystem::create_directories(icon_dir, ec);
    const std::filesystem::path icon_file = icon_dir / (description.id + ".png");
    g_autoptr(GError) error = nullptr;  // on failure: the XEmbed icon below
    if (gdk_pixbuf_save(icon, icon_file.c_str(), "png", &error, nullptr)) {
      // The callbacks are moved only once the file is saved, so they are still intact for the
      // fallback below.
      return std::unique_ptr<Tray>(std::make_unique<IndicatorTray>(description, icon_file, std::move(callbacks)));
    }
  }
  return std::unique_ptr<Tray>(std::make_unique<StatusIconTray>(description, icon, std::move(callbacks)));
}

}  // namespace talvora::platform::gtk

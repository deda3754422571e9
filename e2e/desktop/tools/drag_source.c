/* A small window that offers one file by drag and drop (text/uri-list), so a
 * test can drop a real file on the program with the pointer.
 * Usage: drag_source FILE-URI */
#include <gtk/gtk.h>
#include <string.h>

static const char *uri;

static void on_drag_data_get(GtkWidget *widget, GdkDragContext *context, GtkSelectionData *data, guint info,
                             guint time, gpointer user) {
  (void)widget, (void)context, (void)info, (void)time, (void)user;
  const char *uris[] = {uri, NULL};
  gtk_selection_data_set_uris(data, (gchar **)uris);
}

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  uri = argv[1];
  gtk_init(&argc, &argv);
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "drag-source");
  gtk_window_set_default_size(GTK_WINDOW(window), 120, 120);
  gtk_window_move(GTK_WINDOW(window), 0, 0);
  GtkWidget *box = gtk_event_box_new();
  gtk_container_add(GTK_CONTAINER(box), gtk_label_new("arquivo"));
  gtk_container_add(GTK_CONTAINER(window), box);
  GtkTargetEntry targets[] = {{(gchar *)"text/uri-list", 0, 0}};
  gtk_drag_source_set(box, GDK_BUTTON1_MASK, targets, 1, GDK_ACTION_COPY);
  g_signal_connect(box, "drag-data-get", G_CALLBACK(on_drag_data_get), NULL);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}

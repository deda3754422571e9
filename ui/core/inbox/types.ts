// Records of the inbox family as the API server sends them.

/** One inbox item; every field but `id`, `type`, `body` and `createdAt` may be missing. */
export interface InboxItem {
  id: string;
  type: string;
  title?: string | null;
  body: string;
  priority?: string | null;
  readAt?: string | null;
  archivedAt?: string | null;
  createdAt: string;
  workspaceId?: string | null;
  workspaceName?: string | null;
  workspaceLogoUrl?: string | null;
  actorName?: string | null;
  actorAvatarUrl?: string | null;
  responsibleName?: string | null;
  responsibleAvatarUrl?: string | null;
  ctaUrl?: string | null;
  ctaLabel?: string | null;
  data?: { invitationId?: string; [field: string]: unknown } | null;
}

export type NotificationChannel = "email" | "windows" | "android";

/** Channels of one notification type; a missing channel counts as on. */
export type ChannelPrefs = Partial<Record<NotificationChannel, boolean>>;

/** Preferences by notification type; a type without an entry has every channel on. */
export type NotificationPrefs = Record<string, ChannelPrefs>;

export interface NotificationCatalogEntry {
  key: string;
  group: string;
  label: string;
  description?: string | null;
}

export interface NotificationSettings {
  catalog: NotificationCatalogEntry[];
  prefs: NotificationPrefs;
}

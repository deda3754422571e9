import { useState } from "react";
import { imageAddress } from "../../core/ui/imageAddress";
import { useTranslate } from "../../core/i18n/LocaleProvider";
import { gridItems, ptNumber, shownProfile, storyCoverOf, storyPosts, tileLabel, type FeedPost, type GridTab } from "./model";
import { MediaTile, PostTile } from "./Tiles";
import { MediaViewer } from "./MediaViewer";
import { PostDetail } from "./PostDetail";
import type { FeedClient, InstagramMedia, InstagramReport } from "./types";

type Tab = GridTab | "tagged";
type Open = { kind: "post"; post: FeedPost; story: boolean } | { kind: "media"; media: InstagramMedia };

/** The profile as Instagram would show it: header, stories, tabs and the grid. */
export function ProfileView({ client, report, posts }: { client: FeedClient; report: InstagramReport | null | undefined; posts: FeedPost[] }) {
  const t = useTranslate();
  const [tab, setTab] = useState<Tab>("posts");
  const [open, setOpen] = useState<Open | undefined>(undefined);
  const profile = shownProfile(client, report);
  const media = report?.media ?? [];
  const stories = storyPosts(posts);
  const items = tab === "tagged" ? [] : gridItems(posts, media, tab);

  const tabButton = (key: Tab, label: string) => (
    <button
      type="button"
      role="tab"
      aria-selected={tab === key}
      onClick={() => setTab(key)}
      className={`flex-1 border-t-2 py-2 text-xs font-semibold uppercase tracking-wide ${tab === key ? "border-neutral-900 text-neutral-900 dark:border-neutral-100 dark:text-neutral-100" : "border-transparent text-neutral-500"}`}
    >
      {label}
    </button>
  );

  return (
    <div className="space-y-4" data-testid="profile-view">
      <header className="flex gap-4">
        {imageAddress(profile.picture) ? (
          <img src={imageAddress(profile.picture)} alt="" className="h-20 w-20 rounded-full object-cover" />
        ) : (
          <span aria-hidden="true" className="flex h-20 w-20 items-center justify-center rounded-full bg-neutral-200 text-2xl font-semibold dark:bg-neutral-800">
            {(profile.name[0] ?? "?").toUpperCase()}
          </span>
        )}
        <div className="min-w-0 space-y-1 text-sm">
          <p className="text-lg font-semibold" data-testid="profile-handle">
            {profile.handle}
          </p>
          {profile.counters && (
            <p className="flex gap-4">
              <span>
                <strong>{ptNumber(profile.counters.posts)}</strong> {t("publicações")}
              </span>
              <span>
                <strong>{ptNumber(profile.counters.followers)}</strong> {t("seguidores")}
              </span>
              <span>
                <strong>{ptNumber(profile.counters.following)}</strong> {t("seguindo")}
              </span>
            </p>
          )}
          <p className="font-medium">{profile.name}</p>
          {profile.category && <p className="text-neutral-500">{profile.category}</p>}
          {profile.bio && <p className="whitespace-pre-line">{profile.bio}</p>}
        </div>
      </header>
      {stories.length > 0 && (
        <section aria-label={t("Stories")} className="flex gap-3 overflow-x-auto pb-1">
          {stories.map((post) => {
            const cover = imageAddress(storyCoverOf(post));
            const state = tileLabel(post.status);
            const tip = state === "planejado" ? t("{title} — planejado", { title: post.title }) : t("{title} — {status}", { title: post.title, status: t(state) });
            return (
              <button key={post.id} type="button" title={tip} className="flex w-16 shrink-0 flex-col items-center gap-1" onClick={() => setOpen({ kind: "post", post, story: true })} data-testid="story">
                <span className="flex h-16 w-16 items-center justify-center overflow-hidden rounded-full border-2 border-pink-500 bg-neutral-100 dark:bg-neutral-800">
                  {cover ? <img src={cover} alt="" className="h-full w-full object-cover" /> : <span aria-hidden="true">🕒</span>}
                </span>
                <span className="w-full truncate text-center text-xs">{post.title}</span>
              </button>
            );
          })}
        </section>
      )}
      <nav role="tablist" className="flex border-t border-neutral-200 dark:border-neutral-800">
        {tabButton("posts", t("Publicações"))}
        {tabButton("reels", t("Reels"))}
        {tabButton("tagged", t("Marcados"))}
      </nav>
      {tab === "tagged" ? (
        <Empty title={t("Fotos com você")} text={t("Quando a marca for marcada em publicações, elas aparecem aqui.")} />
      ) : items.length === 0 ? (
        <Empty
          title={tab === "reels" ? t("Nenhum reel ainda") : t("Nenhuma publicação ainda")}
          text={t("Posts já publicados aparecem do Instagram; os planejados aparecem ao criar cards em Tarefas com este cliente como dono.")}
        />
      ) : (
        <ul className="grid grid-cols-3 gap-1" data-testid="feed-grid">
          {items.map((item) => (
            <li key={item.key}>
              {item.kind === "post" ? (
                <PostTile post={item.post} onOpen={() => setOpen({ kind: "post", post: item.post, story: false })} />
              ) : (
                <MediaTile media={item.media} onOpen={() => setOpen({ kind: "media", media: item.media })} />
              )}
            </li>
          ))}
        </ul>
      )}
      {open?.kind === "media" && <MediaViewer media={open.media} handle={profile.handle} name={profile.name} onClose={() => setOpen(undefined)} />}
      {open?.kind === "post" && <PostDetail post={open.post} profile={profile} storyMode={open.story} onClose={() => setOpen(undefined)} />}
    </div>
  );
}

function Empty({ title, text }: { title: string; text: string }) {
  return (
    <div className="space-y-1 py-10 text-center">
      <p className="font-semibold">{title}</p>
      <p className="text-sm text-neutral-500">{text}</p>
    </div>
  );
}

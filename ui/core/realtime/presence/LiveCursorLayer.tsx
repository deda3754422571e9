import { memo, useLayoutEffect, useRef } from "react";
import { useTranslate } from "../../i18n/LocaleProvider";
import { useStore, type Store } from "../../state/store";
import type { OnlineEntry, RemoteCursor } from "../events";
import { presenceColour } from "../colour";
import type { PresenceState } from "../presenceModel";

export type ColourOf = (userId: string, entry: OnlineEntry | undefined) => string;

interface LiveCursorLayerProps {
  /** The presence store of `useLivePresence`: its cursors and online list. */
  store: Store<PresenceState>;
  colour?: ColourOf;
}

const entryOf = (state: PresenceState, userId: string) => state.online.find((entry) => entry.userId === userId);
const cursorOf = (state: PresenceState, userId: string) => state.cursors.find((cursor) => cursor.userId === userId);

/**
 * Covers the view's area (its parent must be positioned) and draws one pointer per
 * remote cursor. Re-renders only when someone's pointer appears or goes; moves are
 * written straight to each pointer's transform.
 */
export function LiveCursorLayer({ store, colour = presenceColour }: LiveCursorLayerProps) {
  // A text compares by value, so moves of the same peers never re-render the layer.
  const peers = useStore(store, (state) => state.cursors.map((cursor) => cursor.userId).join("\n"));
  return (
    <div aria-hidden="true" className="pointer-events-none absolute inset-0 overflow-hidden" data-testid="live-cursors">
      {peers === "" ? null : peers.split("\n").map((userId) => <LiveCursor key={userId} store={store} userId={userId} colour={colour} />)}
    </div>
  );
}

interface LiveCursorProps {
  store: Store<PresenceState>;
  userId: string;
  colour: ColourOf;
}

const LiveCursor = memo(function LiveCursor({ store, userId, colour }: LiveCursorProps) {
  const t = useTranslate();
  const element = useRef<HTMLDivElement>(null);
  const kind = useStore(store, (state) => cursorOf(state, userId)?.kind ?? "m");
  const name = useStore(store, (state) => entryOf(state, userId)?.name) || t("Alguém");
  const fill = useStore(store, (state) => colour(userId, entryOf(state, userId)));

  useLayoutEffect(() => {
    let placed: RemoteCursor | undefined;
    const place = () => {
      const cursor = cursorOf(store.get(), userId);
      if (!cursor || !element.current || (placed && placed.x === cursor.x && placed.y === cursor.y)) return;
      placed = cursor;
      element.current.style.transform = `translate(${cursor.x}px, ${cursor.y}px)`;
    };
    place();
    return store.subscribe(place);
  }, [store, userId]);

  return (
    <div
      ref={element}
      className="pointer-events-none absolute left-0 top-0"
      style={{ transition: "transform 100ms ease-out", willChange: "transform" }}
      data-testid="live-cursor"
      data-user-id={userId}
      data-kind={kind}
    >
      {kind === "c" ? <Dot fill={fill} name={name} /> : <Arrow fill={fill} name={name} />}
    </div>
  );
});

function NamePill({ name, fill }: { name: string; fill: string }) {
  return (
    <span className="whitespace-nowrap rounded-full px-2 py-0.5 text-[11px] font-medium leading-4 text-white shadow" style={{ backgroundColor: fill }}>
      {name}
    </span>
  );
}

/** A touch device's viewport centre: a dot with a white ring and a halo, the name centred below. */
function Dot({ fill, name }: { fill: string; name: string }) {
  return (
    <div className="flex -translate-x-1/2 -translate-y-[7px] flex-col items-center gap-1">
      <span
        className="block h-[14px] w-[14px] rounded-full border-2 border-white"
        style={{ backgroundColor: fill, boxShadow: `0 0 0 6px color-mix(in srgb, ${fill} 25%, transparent)` }}
      />
      <NamePill name={name} fill={fill} />
    </div>
  );
}

/** A mouse pointer: an arrow in the user's colour, the name to its lower right. */
function Arrow({ fill, name }: { fill: string; name: string }) {
  return (
    <div className="relative">
      <svg width="18" height="22" viewBox="0 0 18 22" style={{ filter: "drop-shadow(0 1px 2px rgba(0,0,0,0.35))" }}>
        <path d="M1.5 1.5 L1.5 18 L6 13.8 L9.2 20.5 L12 19.2 L8.9 12.6 L15 12.6 Z" fill={fill} stroke="white" strokeWidth="1.5" strokeLinejoin="round" />
      </svg>
      <div className="absolute left-3.5 top-4">
        <NamePill name={name} fill={fill} />
      </div>
    </div>
  );
}

// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { act, cleanup, render, screen } from "@testing-library/react";
import { Profiler } from "react";
import { setModuleLocale } from "../../i18n/locale";
import { LocaleProvider } from "../../i18n/LocaleProvider";
import { createStore } from "../../state/store";
import { EMPTY_PRESENCE, type PresenceState } from "../presenceModel";
import type { OnlineEntry, RemoteCursor } from "../events";
import { LiveCursorLayer } from "./LiveCursorLayer";
import { initialsColour, PresenceBar, presenceInitials } from "./PresenceBar";
import { RestingPointer } from "./restingPointer";
import { browserClock } from "../presenceSession";

beforeEach(() => setModuleLocale("pt"));
afterEach(cleanup);

const person = (n: number, extra: Partial<OnlineEntry> = {}): OnlineEntry => ({ userId: `u-${n}`, name: `Pessoa Número ${n}`, ...extra });
const cursor = (userId: string, x: number, y: number, kind: "m" | "c" = "m"): RemoteCursor => ({ userId, x, y, kind, t: 0 });

describe("presence bar", () => {
  it("shows nothing when nobody is online", () => {
    render(<PresenceBar online={[]} />);
    expect(screen.queryByTestId("presence-bar")).toBeNull();
  });

  it("six online users show five avatars, +1 and the count, with every name in the label", () => {
    const online = [1, 2, 3, 4, 5, 6].map((n) => person(n));
    render(
      <LocaleProvider>
        <PresenceBar online={online} />
      </LocaleProvider>,
    );
    const bar = screen.getByTestId("presence-bar");
    expect(screen.getAllByTestId("presence-avatar")).toHaveLength(5);
    expect(bar.textContent).toContain("+1");
    expect(bar.textContent).toContain("6 online");
    const names = online.map((p) => p.name).join(", ");
    expect(bar.getAttribute("title")).toBe(names);
    expect(bar.getAttribute("aria-label")).toBe(`6 online: ${names}`);
  });

  it.each([
    ["Olívia Prado Lima", "OP"],
    ["diego", "D"],
    ["   ", "?"],
  ])("initials of %j are %s", (name, initials) => {
    expect(presenceInitials(name)).toBe(initials);
  });
});

describe("live cursor layer", () => {
  function layer(state: Partial<PresenceState>) {
    const store = createStore<PresenceState>({ ...EMPTY_PRESENCE, ...state });
    let renders = 0;
    render(
      <LocaleProvider>
        <Profiler id="layer" onRender={() => renders++}>
          <LiveCursorLayer store={store} />
        </Profiler>
      </LocaleProvider>,
    );
    return { store, renders: () => renders };
  }

  it("draws a caret as a dot with the name below and a mouse as an arrow, naming strangers 'Alguém'", () => {
    layer({ online: [person(1)], cursors: [cursor("u-1", 10, 20, "c"), cursor("u-9", 5, 5)] });
    const [dot, arrow] = screen.getAllByTestId("live-cursor");
    expect(dot!.dataset.kind).toBe("c");
    expect(dot!.querySelector("svg")).toBeNull();
    expect(dot!.textContent).toBe("Pessoa Número 1");
    expect(arrow!.dataset.kind).toBe("m");
    expect(arrow!.querySelector("svg path")).not.toBeNull();
    expect(arrow!.textContent).toBe("Alguém");
    expect(dot!.style.transform).toBe("translate(10px, 20px)");
  });

  it("moves a pointer through its transform without re-rendering the layer, and re-renders on join and leave", () => {
    const { store, renders } = layer({ online: [person(1), person(2)], cursors: [cursor("u-1", 0, 0)] });
    const element = screen.getByTestId("live-cursor");
    const before = renders();
    for (let i = 1; i <= 30; i++) act(() => store.update((s) => ({ ...s, cursors: [cursor("u-1", i, i * 2)] })));
    expect(renders()).toBe(before);
    expect(screen.getByTestId("live-cursor")).toBe(element);
    expect(element.style.transform).toBe("translate(30px, 60px)");

    act(() => store.update((s) => ({ ...s, cursors: [...s.cursors, cursor("u-2", 1, 1)] })));
    expect(screen.getAllByTestId("live-cursor")).toHaveLength(2);
    act(() => store.update((s) => ({ ...s, cursors: s.cursors.filter((c) => c.userId !== "u-1") })));
    expect(screen.getAllByTestId("live-cursor").map((e) => e.dataset.userId)).toEqual(["u-2"]);
    expect(renders()).toBe(before + 2);
  });

  it("draws a user with the online entry's colour, else the same computed colour every time", () => {
    layer({ online: [person(1, { color: "#123456" }), person(2)], cursors: [cursor("u-1", 0, 0), cursor("u-2", 0, 0)] });
    const fills = screen.getAllByTestId("live-cursor").map((e) => e.querySelector("path")!.getAttribute("fill"));
    expect(fills[0]).toBe("#123456");
    cleanup();
    layer({ online: [person(2)], cursors: [cursor("u-2", 0, 0)] });
    expect(screen.getByTestId("live-cursor").querySelector("path")!.getAttribute("fill")).toBe(fills[1]);
  });
});

describe("resting pointer", () => {
  it("repeats the last position every 5 s while inside and stops when the mouse leaves", () => {
    vi.useFakeTimers();
    try {
      const sent: [number, number][] = [];
      const pointer = new RestingPointer((x, y) => sent.push([x, y]), browserClock);
      pointer.move(1, 1);
      pointer.move(4, 2);
      vi.advanceTimersByTime(11_000);
      expect(sent).toEqual([[1, 1], [4, 2], [4, 2], [4, 2]]);
      pointer.leave();
      vi.advanceTimersByTime(30_000);
      expect(sent).toHaveLength(4);
      expect(vi.getTimerCount()).toBe(0);
    } finally {
      vi.useRealTimers();
    }
  });
});

describe("initials on a presence colour", () => {
  it.each([
    ["hsl(220, 68%, 45%)", "#ffffff"],
    ["hsl(120, 68%, 45%)", "#1c1c1c"],
    ["#1d4ed8", "#ffffff"],
    ["#fde047", "#1c1c1c"],
    ["rebeccapurple", "#ffffff"],
  ])("on %s they are %s", (colour, text) => {
    expect(initialsColour(colour)).toBe(text);
  });
});

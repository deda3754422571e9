import { useState, type ReactNode } from "react";
import { vi } from "vitest";
import { boardTask } from "../../tasks/testing";
import type { BoardTask } from "../../tasks/convert";
import { DetailContext, type DetailContextValue } from "../context";

/**
 * Renders a section inside a fake task detail whose `update` applies the fields
 * to the working copy, as the dialog does; the spies show what was passed on.
 */
export function FakeDetail({ children, task, over = {}, spies }: { children: ReactNode; task?: Partial<BoardTask>; over?: Partial<DetailContextValue>; spies: DetailSpies }) {
  const [current, setCurrent] = useState<BoardTask>(() => boardTask(task));
  const value: DetailContextValue = {
    task: current,
    role: "OWNER",
    canEdit: true,
    workspaceId: "ws1",
    instagram: true,
    members: [],
    clients: [],
    columns: [],
    allTasks: [],
    slideReviews: [],
    update: (fields, action) => {
      spies.update(fields, action);
      setCurrent((task) => ({ ...task, ...fields }));
    },
    log: spies.log,
    moveTo: spies.moveTo,
    openTab: spies.openTab,
    ...over,
  };
  return <DetailContext.Provider value={value}>{children}</DetailContext.Provider>;
}

export function detailSpies() {
  return {
    update: vi.fn<(fields: Partial<BoardTask>, action?: string) => void>(),
    log: vi.fn<(action: string) => void>(),
    moveTo: vi.fn<(key: string) => void>(),
    openTab: vi.fn<DetailContextValue["openTab"]>(),
  };
}
export type DetailSpies = ReturnType<typeof detailSpies>;

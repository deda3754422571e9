// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import type { BoardColumnRecord } from "../../tasks/api";
import { DeliveryPanel } from "./DeliveryPanel";
import { detailSpies, FakeDetail } from "./testing";

afterEach(cleanup);

const column = (key: string, name: string): BoardColumnRecord => ({ id: key, key, name, color: "#888", countsAsActive: true, countsAsDone: false });
const WITH_APPROVAL = [column("IN_CREATION", "Em Criação"), column("IN_APPROVAL", "Em Aprovação")];

describe("the delivery panel", () => {
  it("sends the card to approval through the stage move", () => {
    const spies = detailSpies();
    render(
      <FakeDetail spies={spies} task={{ status: "IN_CREATION" }} over={{ columns: WITH_APPROVAL }}>
        <DeliveryPanel />
      </FakeDetail>,
    );
    fireEvent.click(screen.getByRole("button", { name: /Enviar para aprovação/ }));
    expect(spies.moveTo).toHaveBeenCalledWith("IN_APPROVAL");
  });

  it.each([
    ["in the approval column", { status: "IN_APPROVAL" }, WITH_APPROVAL, "Enviado para aprovação"],
    ["without an approval column", { status: "IN_CREATION" }, [column("IN_CREATION", "Em Criação")], null],
    ["in a custom column, with the approval status", { status: "IN_APPROVAL", boardColumnKey: "cstm_x" }, [...WITH_APPROVAL, column("cstm_x", "Revisão interna")], "Enviar para aprovação"],
  ])("%s", (_case, task, columns, shown) => {
    render(
      <FakeDetail spies={detailSpies()} task={task} over={{ columns }}>
        <DeliveryPanel />
      </FakeDetail>,
    );
    const footer = screen.queryByText(/^Envia(do|r) para aprovação$/);
    expect(footer?.textContent ?? null).toBe(shown);
  });

  it.each([
    ["Reels", ["art-feed", "reel-video"]],
    ["Story", ["art-story"]],
    ["Feed, Story", ["art-feed", "art-story"]],
  ])("formats %s show %j", (format, parts) => {
    render(
      <FakeDetail spies={detailSpies()} task={{ format }}>
        <DeliveryPanel />
      </FakeDetail>,
    );
    const shown = ["art-feed", "reel-video", "art-story"].filter((id) => screen.queryByTestId(id) !== null);
    expect(shown).toEqual(parts);
  });
});

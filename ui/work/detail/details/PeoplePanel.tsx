import { useId } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { Avatar } from "../../../core/ui/Avatar";
import { inputClass } from "../../../core/ui/styles";
import { formatDate } from "../../tasks";
import { useDetail } from "../context";
import { firstClient } from "../opening";
import { assigneeToggle, clientChange, dueDateChange, postDateChange, postTimeChange, urgencyChange, type FieldChange } from "./changes";
import { Block } from "./DetailsTab";

const CHIP = "inline-flex items-center gap-1.5 rounded-full border px-2.5 py-1 text-sm";
const CHIP_ON = "border-violet-500 bg-violet-50 text-violet-800 dark:bg-violet-950 dark:text-violet-200";
const CHIP_OFF = "border-neutral-300 text-neutral-700 hover:bg-neutral-50 dark:border-neutral-700 dark:text-neutral-200 dark:hover:bg-neutral-800";

function Field({ label, hint, children, id }: { label: string; hint: string; id: string; children: React.ReactNode }) {
  return (
    <div className="space-y-1">
      <label htmlFor={id} className="text-xs font-medium text-neutral-700 dark:text-neutral-300">
        {label}
      </label>
      {children}
      <p className="text-xs text-neutral-500 dark:text-neutral-400">{hint}</p>
    </div>
  );
}

/** "Pessoas e prazos": client, dates, assignees and priority. */
export function PeoplePanel() {
  const t = useTranslate();
  const { task, canEdit, clients, members, update } = useDetail();
  const ids = { client: useId(), due: useId(), post: useId(), time: useId() };
  const apply = (change: FieldChange | undefined) => change && update(change.fields, change.log);
  const client = firstClient(task);
  const names = clients.map((each) => each.name);
  // A client the card names but the workspace no longer lists stays choosable.
  const options = client && !names.includes(client) ? [client, ...names] : names;
  const nameOf = (id: string) => members.find((member) => member.id === id)?.name ?? id;

  return (
    <div className="space-y-5">
      <Block title={t("Cliente e agendamento")} aside={<span className="text-xs text-neutral-500">{t("Solicitado em")} {task.createdAt ? formatDate(task.createdAt) : t("ao criar")}</span>}>
        <Field id={ids.client} label={t("Cliente")} hint={options.length > 0 ? t("Quem recebe esta peça") : t("Nenhum cliente cadastrado — cadastre na aba Clientes.")}>
          <select id={ids.client} className={inputClass} value={client ?? ""} disabled={!canEdit} onChange={(event) => apply(clientChange(event.target.value || undefined, t))}>
            <option value="">{t("Selecione")}</option>
            {options.map((name) => (
              <option key={name} value={name}>
                {name}
              </option>
            ))}
          </select>
        </Field>
        <Field id={ids.due} label={t("Prazo de entrega")} hint={t("Data limite para entrega da peça")}>
          <input
            id={ids.due}
            type="date"
            title={t("Escolher data")}
            className={inputClass}
            value={task.dueAt?.slice(0, 10) ?? ""}
            disabled={!canEdit}
            onChange={(event) => apply(dueDateChange(event.target.value, t))}
          />
        </Field>
        {canEdit && (
          <div className="grid grid-cols-2 gap-3">
            <Field id={ids.post} label={t("Data de postagem")} hint={t("Data em que a peça será publicada")}>
              <input id={ids.post} type="date" title={t("Escolher data")} className={inputClass} value={task.postDate ?? ""} onChange={(event) => apply(postDateChange(event.target.value, t))} />
            </Field>
            <Field id={ids.time} label={t("Horário")} hint={t("Horário da publicação")}>
              <input id={ids.time} type="time" className={inputClass} value={task.postTime ?? ""} onChange={(event) => apply(postTimeChange(event.target.value, t))} />
            </Field>
          </div>
        )}
      </Block>

      <Block title={t("Responsáveis e prioridade")}>
        <p className="text-xs text-neutral-600 dark:text-neutral-400">
          {t("Responsáveis")} <span className="text-neutral-500">{t("(pode escolher mais de um)")}</span>
        </p>
        {members.length === 0 ? (
          <p className="text-sm text-neutral-500">{t("Convide membros para o workspace para atribuir responsáveis.")}</p>
        ) : (
          <div className="flex flex-wrap gap-2" data-testid="assignee-chips">
            {members.map((member) => {
              const on = task.assignees.includes(member.id);
              return (
                <button
                  key={member.id}
                  type="button"
                  aria-pressed={on}
                  disabled={!canEdit}
                  onClick={() => apply(assigneeToggle(task.assignees, member.id, nameOf, t))}
                  className={`${CHIP} ${on ? CHIP_ON : CHIP_OFF}`}
                >
                  <Avatar src={member.avatarUrl} name={member.name} initials={member.initials} size={20} />
                  {member.name}
                </button>
              );
            })}
          </div>
        )}
        <p className="pt-2 text-xs text-neutral-600 dark:text-neutral-400">{t("Prioridade")}</p>
        <div className="flex gap-2" role="group" aria-label={t("Prioridade")}>
          {[false, true].map((urgent) => (
            <button
              key={String(urgent)}
              type="button"
              aria-pressed={task.urgent === urgent}
              disabled={!canEdit}
              onClick={() => task.urgent !== urgent && apply(urgencyChange(urgent, t))}
              className={`${CHIP} ${task.urgent === urgent ? (urgent ? "border-red-500 bg-red-50 text-red-800 dark:bg-red-950 dark:text-red-200" : CHIP_ON) : CHIP_OFF}`}
            >
              {urgent ? t("Urgente") : t("Normal")}
            </button>
          ))}
        </div>
      </Block>
    </div>
  );
}

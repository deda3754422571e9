import { useState } from "react";
import { useNavigate } from "react-router-dom";
import { useTranslate } from "../../i18n/LocaleProvider";
import { STORAGE_KEYS } from "../../constants";
import { readKey, removeKey } from "../../storage";
import { getStoredUser } from "../../session/session";
import { errorText } from "../../http/errorText";
import { workspaceApi } from "../api";
import { api } from "../../api/core";
import { setActiveWorkspaceId, workspaceHome } from "../activeWorkspace";
import { parseInviteToken } from "../invites/inviteToken";
import { useSignedInStart } from "../useSignedInStart";
import { errorTextClass, mutedTextClass } from "../../ui/styles";
import { CenteredPage } from "../../ui/CenteredPage";
import { choiceDescription, choiceTitle, ONBOARDING_CHOICES, type OnboardingChoice } from "./choices";
import { CollaboratorForm, type VerifiedInvite } from "./CollaboratorForm";
import { CreateWorkspaceForm } from "./CreateWorkspaceForm";
import { useNameAvailability } from "./useNameAvailability";

/** "/oauth/onboarding": a signed-in user without a workspace creates one or joins one by invite. */
export default function OnboardingPage() {
  const t = useTranslate();
  const navigate = useNavigate();
  const [ready, setReady] = useState(false);
  const [choice, setChoice] = useState<OnboardingChoice>("AGENCY");
  const [companyName, setCompanyName] = useState("");
  const [freelancerName, setFreelancerName] = useState(() => getStoredUser()?.name ?? "");
  const [inviteText, setInviteText] = useState("");
  const [verified, setVerified] = useState<VerifiedInvite>();
  const [functionLabel, setFunctionLabel] = useState("");
  const [busy, setBusy] = useState<"create" | "verify" | "join">();
  const [message, setMessage] = useState("");

  useSignedInStart(() => {
    // Someone who already has a workspace does not belong here.
    workspaceApi
      .bootstrapWorkspace()
      .then((workspace) => (workspace ? navigate(workspaceHome(workspace), { replace: true }) : setReady(true)))
      .catch(() => setReady(true));
  });

  const creating = choice === "AGENCY" || choice === "FREELANCER";
  const name = (choice === "AGENCY" ? companyName : freelancerName).trim();
  const availability = useNameAvailability(creating ? name : undefined);

  if (!ready) {
    return <main className={`flex min-h-full items-center justify-center ${mutedTextClass}`}>{t("Preparando sua conta...")}</main>;
  }

  function pick(next: OnboardingChoice) {
    setChoice(next);
    setMessage("");
  }

  async function create(kind: "AGENCY" | "FREELANCER") {
    setMessage("");
    setBusy("create");
    try {
      const signupInviteToken = readKey(STORAGE_KEYS.pendingSignupInvite);
      await workspaceApi.createWorkspace({ name, kind, ...(signupInviteToken ? { signupInviteToken } : {}) });
      removeKey(STORAGE_KEYS.pendingSignupInvite);
      navigate(kind === "FREELANCER" ? "/freelancer/jobs" : "/onboarding", { replace: true });
    } catch (error) {
      setMessage(errorText(error, t("Nao foi possivel concluir.")));
      setBusy(undefined);
    }
  }

  async function verify() {
    setMessage("");
    setVerified(undefined);
    const token = parseInviteToken(inviteText);
    if (token === "") {
      setMessage(t("Cole o link ou token de convite."));
      return;
    }
    setBusy("verify");
    try {
      const info = await api.inviteInfo(token);
      if (info.valid) {
        setVerified({ token, info });
        setFunctionLabel(info.functions?.[0] ?? "");
      } else {
        setMessage(t("Convite invalido, expirado ou ja utilizado."));
      }
    } catch (error) {
      setMessage(errorText(error, t("Nao foi possivel verificar o convite.")));
    } finally {
      setBusy(undefined);
    }
  }

  async function join() {
    if (!verified?.info.valid) return;
    setMessage("");
    setBusy("join");
    try {
      const workspaceId = await api.acceptInvite(verified.token, functionLabel || undefined);
      if (workspaceId) setActiveWorkspaceId(workspaceId);
      const workspace = await workspaceApi.bootstrapWorkspace();
      navigate(workspace ? workspaceHome(workspace) : "/select-workspace", { replace: true });
    } catch (error) {
      setMessage(errorText(error, t("Nao foi possivel entrar no workspace.")));
      setBusy(undefined);
    }
  }

  return (
    <CenteredPage
      title={t("Como você vai usar a Talvora?")}
      lead={t("Seu login Google foi criado. Agora escolha se esta conta representa uma empresa, um colaborador convidado ou um freelancer.")}
      width="2xl"
    >

        <div role="radiogroup" className="grid gap-3 sm:grid-cols-3">
          {ONBOARDING_CHOICES.map((option) => (
            <button
              key={option}
              type="button"
              role="radio"
              aria-checked={choice === option}
              onClick={() => pick(option)}
              className={`rounded-xl border p-4 text-left ${
                choice === option ? "border-violet-500 bg-violet-50 dark:bg-violet-950" : "border-neutral-200 bg-white dark:border-neutral-800 dark:bg-neutral-900"
              }`}
            >
              <span className="block font-semibold text-neutral-900 dark:text-neutral-50">{choiceTitle(option)}</span>
              <span className="mt-1 block text-xs text-neutral-500">{choiceDescription(option)}</span>
            </button>
          ))}
        </div>

        <section className="rounded-xl border border-neutral-200 bg-white p-5 dark:border-neutral-800 dark:bg-neutral-900">
          {choice === "COLLABORATOR" ? (
            <CollaboratorForm
              text={inviteText}
              onTextChange={(text) => {
                setInviteText(text);
                setVerified(undefined);
              }}
              verified={verified}
              functionLabel={functionLabel}
              onFunctionChange={setFunctionLabel}
              busy={busy === "verify" || busy === "join" ? busy : undefined}
              onVerify={verify}
              onJoin={join}
            />
          ) : (
            <CreateWorkspaceForm
              key={choice}
              kind={choice}
              value={choice === "AGENCY" ? companyName : freelancerName}
              onChange={choice === "AGENCY" ? setCompanyName : setFreelancerName}
              availability={availability}
              busy={busy === "create"}
              onCreate={() => create(choice)}
            />
          )}
          {message && (
            <p role="alert" className={`mt-3 ${errorTextClass}`}>
              {message}
            </p>
          )}
        </section>
    </CenteredPage>
  );
}
